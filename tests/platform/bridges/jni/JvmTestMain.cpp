// The JVM tests' main: one JVM for the process, made before any test runs.
#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

#include "JvmTest.h"
#include "platform/base/Log.h"

// The JVM takes SIGSEGV for its own null checks and safepoints; the address
// sanitizer must leave that signal to it.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
  // The first option keeps the sanitizer from taking the signal itself, and the second lets the
  // program, here the JVM, install its own handler for it.
  return "handle_segv=0:allow_user_segv_handler=1";
}

namespace jvmtest {

namespace {

// The machine and the loader are set once, before the first test, and only read afterwards, so
// they go without the mutex. The messages need it because JVM threads may print at the same time
// as a test takes them.
JavaVM* g_vm = nullptr;
jobject g_loader = nullptr;
std::mutex g_mutex;
std::string g_messages;

// Takes the place of vfprintf and keeps its contract by returning the full length, even when the
// stored text was cut.
jint JNICALL Collect(FILE*, const char* format, va_list args) {
  char buffer[2048];
  int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  std::lock_guard<std::mutex> lock(g_mutex);
  // vsnprintf returns the length the whole text needs, not what it wrote. For a message of 3000
  // bytes n is 3000, but the buffer holds 2047 and the closing zero, so 2047 are appended. A
  // negative n means a format error and appends nothing.
  g_messages.append(buffer, n < 0 ? 0 : std::min<size_t>(size_t(n), sizeof buffer - 1));
  return n;
}

// A failed set-up ends the process, since the tests cannot do without the loader. The description
// must come before the clearing, as it prints the pending exception.
void Check(JNIEnv* env, const char* what) {
  if (!env->ExceptionCheck()) return;
  env->ExceptionDescribe();
  env->ExceptionClear();
  std::fprintf(stderr, "jvm tests: cannot %s\n", what);
  std::exit(1);
}

// new URLClassLoader(new URL[] {new File(jar).toURI().toURL()})
jobject MakeLoader(JNIEnv* env, const char* jar) {
  // The classes, strings and objects made below are local references. The frame lets one pop
  // release them together.
  env->PushLocalFrame(16);
  jclass fileClass = env->FindClass("java/io/File");
  jobject file = env->NewObject(fileClass, env->GetMethodID(fileClass, "<init>", "(Ljava/lang/String;)V"),
                                env->NewStringUTF(jar));
  Check(env, "name the test jar");
  jobject uri = env->CallObjectMethod(file, env->GetMethodID(fileClass, "toURI", "()Ljava/net/URI;"));
  jobject url = env->CallObjectMethod(uri, env->GetMethodID(env->GetObjectClass(uri), "toURL", "()Ljava/net/URL;"));
  Check(env, "make the jar's address");
  jobjectArray urls = env->NewObjectArray(1, env->FindClass("java/net/URL"), url);
  jclass loaderClass = env->FindClass("java/net/URLClassLoader");
  // This constructor takes the system class loader as parent, which is how the JDK's own classes
  // are found through it too.
  jobject loader = env->NewObject(loaderClass, env->GetMethodID(loaderClass, "<init>", "([Ljava/net/URL;)V"), urls);
  Check(env, "make the host class loader");
  // This must happen before the pop, which ends the local reference to the loader.
  jobject global = env->NewGlobalRef(loader);
  env->PopLocalFrame(nullptr);
  return global;
}

class JvmEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    JavaVMOption options[2];
    options[0].optionString = const_cast<char*>("-Xcheck:jni");
    options[0].extraInfo = nullptr;
    options[1].optionString = const_cast<char*>("vfprintf");
    options[1].extraInfo = reinterpret_cast<void*>(&Collect);
    JavaVMInitArgs args;
    args.version = JNI_VERSION_1_8;
    args.nOptions = 2;
    args.options = options;
    // An option the JVM does not know then stops it from starting, instead of letting the tests
    // run without the JNI checks.
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
      std::fprintf(stderr, "jvm tests: the JVM cannot start\n");
      std::exit(1);
    }
    g_loader = MakeLoader(env, NL_JVM_JAR);
  }
};

}  // namespace

JavaVM* Vm() { return g_vm; }
jobject HostLoader() { return g_loader; }
std::string TakeMessages() {
  std::lock_guard<std::mutex> lock(g_mutex);
  std::string out;
  // Reading and emptying are one step under the lock, so a message printed meanwhile is neither
  // lost nor reported twice.
  out.swap(g_messages);
  return out;
}

}  // namespace jvmtest

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  eng::Log::SetTerminalEnabled(false);
  ::testing::AddGlobalTestEnvironment(new jvmtest::JvmEnvironment());
  // The environment's SetUp runs in here, ahead of the first test, so this is where the JVM
  // starts.
  return RUN_ALL_TESTS();
}
