// The Java bridge on a real JVM: classes through the host's loader, objects,
// static fields, calls, errors, references, threads and callbacks.
#include <gtest/gtest.h>

#include <thread>

#include "JvmTest.h"

namespace {

using jvmtest::JvmTest;
using eng::JavaArgs;
using eng::JavaError;
using eng::JavaObject;

// Dotted binary name, the form a class loader takes. The plain JNI lookup further down needs the
// same name written with slashes.
constexpr const char* kHost = "org.ninelives.test.HostActivity";

// std::get throws when the value holds anything but a string, so a result of the wrong type cannot
// pass for text.
std::string Str(const eng::JavaValue& v) { return std::get<std::string>(v); }

TEST_F(JvmTest, ClassesComeThroughTheHostLoaderNotTheClassPath) {
  EXPECT_TRUE(bridge->CallbacksRegistered());
  EXPECT_TRUE(bridge->FindClass(kHost));
  EXPECT_TRUE(bridge->FindClass("android.app.Activity"));
  EXPECT_TRUE(bridge->FindClass("java.lang.String"));  // the system's classes too

  // A plain FindClass sees the class path only, where the stand-ins are not.
  JNIEnv* env = Env();
  EXPECT_EQ(env->FindClass("org/ninelives/test/HostActivity"), nullptr);
  ASSERT_TRUE(env->ExceptionCheck());
  // The failed lookup leaves a Java exception pending on this thread, and hardly any JNI call is
  // legal until it is cleared. The bridge call that follows runs on the same thread.
  env->ExceptionClear();

  try {
    bridge->FindClass("org.ninelives.test.Missing");
    FAIL() << "a missing class was found";
  } catch (const JavaError& e) {
    EXPECT_EQ(e.JavaClass(), "java.lang.ClassNotFoundException");
    EXPECT_EQ(e.Message(), "org.ninelives.test.Missing");
  }
}

TEST_F(JvmTest, ConstructorsStaticFieldsAndCalls) {
  // The counter is a static field of the one JVM, so earlier tests have already raised it. Only
  // the difference can be checked.
  const int before = std::get<int32_t>(bridge->GetStatic(kHost, "created", "I"));
  JavaObject plain = bridge->New(kHost, "()V");
  // The name holds characters of two, three and four UTF-8 bytes. JNI's modified UTF-8 spells the
  // four-byte one as two surrogates of three bytes each, so these bytes cannot simply be handed to
  // NewStringUTF.
  JavaObject named = bridge->New(kHost, "(Ljava/lang/String;)V", {std::string("Zoë 猫 🐈")});
  EXPECT_EQ(std::get<int32_t>(bridge->GetStatic(kHost, "created", "I")), before + 2);
  EXPECT_EQ(Str(bridge->Call(plain, "getName", "()Ljava/lang/String;")), "host");
  EXPECT_EQ(Str(bridge->Call(named, "getName", "()Ljava/lang/String;")), "Zoë 猫 🐈");  // UTF-8 both ways
  EXPECT_EQ(Str(bridge->GetStatic(kHost, "KIND", "Ljava/lang/String;")), "stand-in host");
  EXPECT_EQ(std::get<int32_t>(bridge->GetStatic(kHost, "ANSWER", "I")), 42);
  EXPECT_EQ(std::get<int32_t>(bridge->Call(plain, "add", "(II)I", {int32_t(2), int32_t(40)})), 42);
  // 2^40 needs more than 32 bits: a long cut to an int on the way in or out would come back as 0,
  // not 2^41.
  EXPECT_EQ(std::get<int64_t>(bridge->CallStatic(kHost, "twice", "(J)J", {int64_t(1) << 40})), int64_t(1) << 41);
  EXPECT_TRUE(std::get<bool>(bridge->Call(plain, "same", "(Ljava/lang/Object;)Z", {plain})));
  EXPECT_FALSE(std::get<bool>(bridge->Call(plain, "same", "(Ljava/lang/Object;)Z", {named})));
  // A Java null is passed as std::monostate and has to fit a parameter of reference type.
  EXPECT_FALSE(std::get<bool>(bridge->Call(plain, "same", "(Ljava/lang/Object;)Z", {std::monostate{}})));
}

TEST_F(JvmTest, WrongSignaturesAndArgumentsAreJavaErrors) {
  JavaObject host = bridge->New(kHost, "()V");
  struct Case {
    const char* method;
    const char* signature;
    JavaArgs args;
    const char* javaClass;
  };
  // The first two rows fail in the method lookup. A JNI signature includes the return type, so add
  // is not found when asked for as returning a String. The other three are argument errors: one
  // value for two ints, a string for an int, and a signature without its opening bracket.
  const Case cases[] = {
      {"add", "(II)Ljava/lang/String;", {int32_t(1), int32_t(2)}, "java.lang.NoSuchMethodError"},
      {"nothing", "()V", {}, "java.lang.NoSuchMethodError"},
      {"add", "(II)I", {int32_t(1)}, "java.lang.IllegalArgumentException"},
      {"add", "(II)I", {int32_t(1), std::string("2")}, "java.lang.IllegalArgumentException"},
      {"add", "II)I", {}, "java.lang.IllegalArgumentException"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.method) + c.signature);
    try {
      bridge->Call(host, c.method, c.signature, c.args);
      FAIL() << "no error";
    } catch (const JavaError& e) {
      EXPECT_EQ(e.JavaClass(), c.javaClass);
      // The error carries the class and method joined by a dot, here
      // org.ninelives.test.HostActivity.add for four of the five rows.
      EXPECT_EQ(e.Method(), std::string(kHost) + "." + c.method);
      EXPECT_EQ(e.Signature(), c.signature);
    }
  }
  // A static field is looked up by name and type together. KIND is a String, so asking for an int
  // finds no such field.
  EXPECT_THROW(bridge->GetStatic(kHost, "KIND", "I"), JavaError);
  EXPECT_THROW(bridge->New(kHost, "(I)V", {int32_t(1)}), JavaError);
  // After seven failures the same object still answers, which it could not do properly with a Java
  // exception left pending.
  EXPECT_EQ(std::get<int32_t>(bridge->Call(host, "add", "(II)I", {int32_t(1), int32_t(2)})), 3);
}

TEST_F(JvmTest, AJavaExceptionIsClearedAndTheNextCallWorks) {
  JavaObject host = bridge->New(kHost, "()V");
  try {
    bridge->Call(host, "fail", "(Ljava/lang/String;)V", {std::string("on purpose")});
    FAIL() << "no error";
  } catch (const JavaError& e) {
    EXPECT_EQ(e.JavaClass(), "java.lang.IllegalStateException");
    EXPECT_EQ(e.Message(), "on purpose");
    EXPECT_EQ(e.Method(), std::string(kHost) + ".fail");
    EXPECT_EQ(e.Signature(), "(Ljava/lang/String;)V");
  }
  // Turning the exception into a C++ error is not enough. It must also be gone from the JVM, or
  // the echo call below would start with it pending.
  EXPECT_FALSE(Env()->ExceptionCheck());
  EXPECT_EQ(Str(bridge->Call(host, "echo", "(Ljava/lang/String;)Ljava/lang/String;", {std::string("next")})), "next");
}

TEST_F(JvmTest, GlobalReferencesLiveAcrossFramesAndCopies) {
  JavaObject kept = bridge->New(kHost, "(Ljava/lang/String;)V", {std::string("kept")});
  JavaObject copy = kept;
  engine.RunFrames(3, 1.0f / 60.0f);
  kept = JavaObject();  // the copy still holds the reference
  engine.RunFrames(3, 1.0f / 60.0f);
  EXPECT_EQ(Str(bridge->Call(copy, "getName", "()Ljava/lang/String;")), "kept");
  EXPECT_THROW(bridge->Call(kept, "getName", "()Ljava/lang/String;"), JavaError);  // null now
}

// -Xcheck:jni warns as soon as a thread holds more local references than its
// capacity (32 here): a call that kept one would do so within the first 33.
TEST_F(JvmTest, TenThousandCallsDoNotGrowLocalReferences) {
  JavaObject host = bridge->New(kHost, "()V");
  int64_t sum = 0;
  // Each turn passes a string, gets one back, makes an object and passes that object as an
  // argument. A local reference kept by one of these steps would add up to 10000.
  for (int i = 0; i < 10000; ++i) {
    sum += std::get<int32_t>(bridge->Call(host, "add", "(II)I", {int32_t(i), int32_t(1)}));
    sum += int64_t(Str(bridge->Call(host, "echo", "(Ljava/lang/String;)Ljava/lang/String;", {std::string("x")})).size());
    JavaObject made = bridge->New(kHost, "()V");
    sum += std::get<bool>(bridge->Call(made, "same", "(Ljava/lang/Object;)Z", {made})) ? 1 : 0;
  }
  // add(i, 1) gives 1 to 10000, which sum to 50005000. The length of "x" and the true answer of
  // same add 1 each per turn, 20000 more, so 50025000 in all.
  EXPECT_EQ(sum, int64_t(10000) * 10001 / 2 + 20000);  // the fixture fails on any JVM warning
}

TEST_F(JvmTest, AFreshThreadIsAttachedAndCanCall) {
  JavaObject host = bridge->New(kHost, "(Ljava/lang/String;)V", {std::string("shared")});
  std::string seen;
  bool wasDetached = false;
  std::thread worker([&] {
    JNIEnv* env = nullptr;
    // This has to be asked before the thread's first bridge call. That call needs the thread
    // attached, and afterwards the answer would no longer be JNI_EDETACHED.
    wasDetached = jvmtest::Vm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_EDETACHED;
    seen = Str(bridge->Call(host, "getName", "()Ljava/lang/String;"));
    JavaObject own = bridge->New(kHost, "()V");  // released on this thread
  });
  // The worker writes seen and wasDetached without a lock. The join puts those writes before the
  // reads below.
  worker.join();
  EXPECT_TRUE(wasDetached);
  EXPECT_EQ(seen, "shared");
}

TEST_F(JvmTest, AJavaThreadsCallbackRunsOnTheMainThreadAtTheNextFrame) {
  std::vector<std::pair<std::string, std::string>> heard;
  std::thread::id ranOn;
  const int64_t id = bridge->AddCallback([&](const std::string& event, const std::string& detail) {
    heard.emplace_back(event, detail);
    ranOn = std::this_thread::get_id();
  });
  // The test counts on the event being posted by the time this returns, as the very next frame has
  // to find it.
  bridge->CallStatic(kHost, "callBackFromJavaThread", "(JLjava/lang/String;)V", {id, std::string("ping")});
  EXPECT_TRUE(heard.empty());  // posted, not yet run
  engine.RunFrame(1.0f / 60.0f);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].first, "ping");
  EXPECT_EQ(heard[0].second, "java-worker");
  // The handler ran on the thread that runs the frames, although a Java thread raised the event.
  // That is why it may fill heard without a lock.
  EXPECT_EQ(ranOn, std::this_thread::get_id());

  // Posted, then removed before the frame: never run. An unknown id is ignored.
  bridge->CallStatic(kHost, "callBackFromJavaThread", "(JLjava/lang/String;)V", {id, std::string("late")});
  // Removal has to reach an event that is already waiting, since this one was posted while the id
  // was still known.
  bridge->RemoveCallback(id);
  bridge->CallStatic(kHost, "callBackFromJavaThread", "(JLjava/lang/String;)V", {int64_t(987654), std::string("x")});
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(heard.size(), 1u);
}

}  // namespace
