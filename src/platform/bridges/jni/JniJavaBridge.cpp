/*
 * Carries C++ calls into a Java VM and Java's calls back into C++. A method call gets the thread's
 * JNIEnv, opens a local reference frame, finds the class, checks the arguments against the parsed
 * signature and turns a Java exception into a JavaError. Objects that outlive the call are wrapped
 * in global references before the frame closes. In the other direction, Deliver runs on a Java
 * thread and posts to the main thread, where RunCallback looks the id up in a process-wide table.
 * The constructor needs its class loader ready before it registers that native method.
 */
#include "platform/bridges/jni/JniJavaBridge.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/base/Log.h"

namespace eng {

namespace {

// ---- threads ----

// Detaches a thread we attached when it ends, as a JVM requires.
struct ThreadDetacher {
  // Stays null on a thread that was already attached when EnvFor met it, so Java's own threads are
  // not detached from here.
  JavaVM* vm = nullptr;
  ~ThreadDetacher() {
    if (vm) vm->DetachCurrentThread();
  }
};
thread_local ThreadDetacher t_detacher;

// ---- references ----

class GlobalRef : public JavaReference {
 public:
  // Takes over a global reference that the caller has already made (see Wrap). This object deletes
  // it, so nobody else may.
  GlobalRef(JavaVM* vm, jobject ref) : vm_(vm), ref_(ref) {}
  ~GlobalRef() override {
    // A thread that cannot be attached (the VM going down) leaves the
    // reference to the VM rather than end the program.
    try {
      // The last copy may go on any thread, while a JNIEnv is valid on one thread alone. So the VM
      // is kept and the env is fetched at the moment of release.
      if (ref_) JniJavaBridge::EnvFor(vm_)->DeleteGlobalRef(ref_);
    } catch (const JavaError&) {
    }
  }
  jobject Get() const { return ref_; }

 private:
  JavaVM* vm_;
  jobject ref_;
};

// Every local reference a call makes dies with its frame.
class LocalFrame {
 public:
  // Asks for room for at least 16 local references. The result is remembered because popping after
  // a failed push would close a frame that belongs to an outer caller.
  explicit LocalFrame(JNIEnv* env) : env_(env) { pushed_ = env_->PushLocalFrame(16) == 0; }
  ~LocalFrame() {
    // Null carries no reference out to the outer frame. What must survive has to be a global
    // reference or a C++ copy by now.
    if (pushed_) env_->PopLocalFrame(nullptr);
  }
  bool Pushed() const { return pushed_; }

 private:
  JNIEnv* env_;
  bool pushed_;
};

// ---- strings: Java's UTF-16 and our UTF-8 ----

std::u16string Utf16(const std::string& s) {
  std::u16string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // Used when the byte starts no sequence or its sequence is cut off by the end of the string:
    // that single byte becomes U+FFFD and reading goes on at the next one.
    uint32_t cp = 0xFFFD;
    size_t n = 1;
    // The top bits of the first byte give the sequence's length, and each branch checks that the
    // string is long enough before it reads on. Bytes C3 A9 give (0x03 << 6) | 0x29 = 0xE9 with n
    // = 2.
    if (c < 0x80) cp = c;
    else if ((c >> 5) == 0x6 && i + 1 < s.size()) cp = ((c & 0x1Fu) << 6) | (s[i + 1] & 0x3Fu), n = 2;
    else if ((c >> 4) == 0xE && i + 2 < s.size())
      cp = ((c & 0x0Fu) << 12) | ((s[i + 1] & 0x3Fu) << 6) | (s[i + 2] & 0x3Fu), n = 3;
    else if ((c >> 3) == 0x1E && i + 3 < s.size())
      cp = ((c & 0x07u) << 18) | ((s[i + 1] & 0x3Fu) << 12) | ((s[i + 2] & 0x3Fu) << 6) | (s[i + 3] & 0x3Fu), n = 4;
    i += n;
    if (cp >= 0x10000) {
      // Above 0xFFFF one UTF-16 unit is too small, so the value is split into a surrogate pair.
      // U+1F600 leaves 0xF600, whose upper ten bits give 0xD83D and lower ten bits 0xDE00.
      cp -= 0x10000;
      out.push_back(char16_t(0xD800 + (cp >> 10)));
      out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(char16_t(cp));
    }
  }
  return out;
}

// Works from the length, not from a terminator: a Java string may hold zero characters, and JNI
// doesn't promise a closing zero.
std::string Utf8(const jchar* chars, jsize length) {
  std::string out;
  out.reserve(size_t(length));
  for (jsize i = 0; i < length; ++i) {
    uint32_t cp = chars[i];
    // A high surrogate followed by a low one is joined into one code point, and the extra ++i
    // skips the second half. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written
    // below as four bytes.
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < length && chars[i + 1] >= 0xDC00 && chars[i + 1] < 0xE000) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (chars[i + 1] - 0xDC00);
      ++i;
    }
    if (cp < 0x80) {
      out.push_back(char(cp));
    } else if (cp < 0x800) {
      out.push_back(char(0xC0 | (cp >> 6)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(char(0xE0 | (cp >> 12)));
      out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(char(0xF0 | (cp >> 18)));
      out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

// Goes through UTF-16 because JNI's NewStringUTF expects modified UTF-8, which encodes characters
// above 0xFFFF and the zero character differently from our strings. The result is a local
// reference and dies with the caller's frame.
jstring NewString(JNIEnv* env, const std::string& s) {
  std::u16string u = Utf16(s);
  return env->NewString(reinterpret_cast<const jchar*>(u.data()), jsize(u.size()));
}

// A null Java string reads as empty, so callers can't tell null from "".
std::string ReadString(JNIEnv* env, jstring s) {
  if (!s) return {};
  const jsize length = env->GetStringLength(s);
  const jchar* chars = env->GetStringChars(s, nullptr);
  if (!chars) return {};
  std::string out = Utf8(chars, length);
  // The characters are copied by now; each successful GetStringChars needs this release, or the VM
  // keeps the buffer or the pinned string.
  env->ReleaseStringChars(s, chars);
  return out;
}

// ---- exceptions ----

// Clears a pending exception and describes it; false when none was pending.
bool TakeException(JNIEnv* env, std::string& javaClass, std::string& message) {
  if (!env->ExceptionCheck()) return false;
  jthrowable thrown = env->ExceptionOccurred();
  // Must come before the lookups below: JNI allows very few calls while an exception is pending.
  // The thrown object stays reachable through its local reference.
  env->ExceptionClear();
  // The answer if the class name can't be read.
  javaClass = "java.lang.Throwable";
  message.clear();
  jclass throwableClass = env->GetObjectClass(thrown);
  jclass classClass = env->FindClass("java/lang/Class");
  jmethodID getName = classClass ? env->GetMethodID(classClass, "getName", "()Ljava/lang/String;") : nullptr;
  jclass throwableBase = env->FindClass("java/lang/Throwable");
  jmethodID getMessage =
      throwableBase ? env->GetMethodID(throwableBase, "getMessage", "()Ljava/lang/String;") : nullptr;
  if (getName) {
    // The thrown object's class is itself a java.lang.Class object, so getName is called on it as
    // the target.
    auto name = static_cast<jstring>(env->CallObjectMethod(throwableClass, getName));
    if (!env->ExceptionCheck()) javaClass = ReadString(env, name);
    env->ExceptionClear();
  }
  if (getMessage) {
    // getMessage may be overridden and may throw in its turn; such a second exception is dropped
    // and the message stays empty. A null message reads as empty too.
    auto text = static_cast<jstring>(env->CallObjectMethod(thrown, getMessage));
    if (!env->ExceptionCheck()) message = ReadString(env, text);
    env->ExceptionClear();
  }
  return true;
}

// Belongs after each JNI call that can throw and before its result is used: until the exception is
// cleared, further JNI calls are not allowed.
void ThrowIfPending(JNIEnv* env, const std::string& method, const std::string& signature) {
  std::string javaClass, message;
  if (TakeException(env, javaClass, message)) throw JavaError(javaClass, message, method, signature);
}

// Reports our own argument checks in the same form as Java's exceptions, so callers need to catch
// just JavaError.
[[noreturn]] void ThrowArgument(const std::string& why, const std::string& method, const std::string& signature) {
  throw JavaError("java.lang.IllegalArgumentException", why, method, signature);
}

// ---- signatures ----

struct Signature {
  std::vector<std::string> params;  // "I", "Ljava/lang/String;", "[B", ...
  std::string result;
};

// Reads one type at i and moves i past it. In "[Ljava/lang/String;I" it skips '[', finds ';' at
// 18, sets i to 19 and returns the whole array type, leaving "I" for the next call. On success the
// type is never empty, which lets ToJava and Invoke look at its first character.
bool ReadType(const std::string& s, size_t& i, std::string& out) {
  const size_t start = i;
  while (i < s.size() && s[i] == '[') ++i;
  if (i >= s.size()) return false;
  if (s[i] == 'L') {
    size_t end = s.find(';', i);
    if (end == std::string::npos) return false;
    i = end + 1;
  } else if (std::string_view("ZBCSIJFDV").find(s[i]) != std::string_view::npos) {
    ++i;
  } else {
    return false;
  }
  out = s.substr(start, i - start);
  return true;
}

// Splits "(I[B)V" into the parameters "I" and "[B" and the result "V". Errors name the method, so
// a bad signature is reported before JNI sees it.
Signature ParseSignature(const std::string& s, const std::string& method) {
  Signature sig;
  if (s.empty() || s[0] != '(') ThrowArgument("a method signature starts with '('", method, s);
  size_t i = 1;
  while (i < s.size() && s[i] != ')') {
    std::string t;
    // ReadType accepts V because a result may be void; a parameter may not.
    if (!ReadType(s, i, t) || t == "V") ThrowArgument("cannot read the parameter types", method, s);
    sig.params.push_back(t);
  }
  if (i >= s.size()) ThrowArgument("the signature has no ')'", method, s);
  ++i;
  // The result must end exactly at the end of the string, so "()VI" is refused.
  if (!ReadType(s, i, sig.result) || i != s.size()) ThrowArgument("cannot read the result type", method, s);
  return sig;
}

// The parameter types for which a C++ string is turned into a Java one. Other types that a Java
// String would also fit, such as Comparable, are refused by ToJava.
bool TakesString(const std::string& t) {
  return t == "Ljava/lang/String;" || t == "Ljava/lang/Object;" || t == "Ljava/lang/CharSequence;";
}

// The cases follow the order of JavaValue's alternatives; a change there has to be made here too,
// or the error texts name the wrong kind.
const char* KindOf(const JavaValue& v) {
  switch (v.index()) {
    case 0: return "nothing";
    case 1: return "a boolean";
    case 2: return "an int";
    case 3: return "a long";
    case 4: return "a float";
    case 5: return "a double";
    case 6: return "a string";
    default: return "an object";
  }
}

// Converts one argument to what its parameter type wants. Just the lossless widenings are allowed,
// int to long and float to double: an int32_t 5 fits "J", but an int64_t 5 for "I" throws
// "argument 1 is a long, the signature wants I". A string made here is a local reference, so the
// caller's frame must be open.
jvalue ToJava(JNIEnv* env, const JavaValue& v, const std::string& type, size_t index, const std::string& method,
              const std::string& signature) {
  jvalue out{};
  auto wrong = [&]() {
    ThrowArgument("argument " + std::to_string(index + 1) + " is " + KindOf(v) + ", the signature wants " + type,
                  method, signature);
  };
  switch (type[0]) {
    case 'Z':
      if (auto* b = std::get_if<bool>(&v)) out.z = *b ? JNI_TRUE : JNI_FALSE;
      else wrong();
      break;
    case 'B':
    case 'C':
    case 'S':
    case 'I':
      // Java's small integer types have no alternative of their own in JavaValue and travel as
      // int32_t. The casts keep the low bits: 300 passed for "B" arrives as 44.
      if (auto* i = std::get_if<int32_t>(&v)) {
        if (type[0] == 'B') out.b = jbyte(*i);
        else if (type[0] == 'C') out.c = jchar(*i);
        else if (type[0] == 'S') out.s = jshort(*i);
        else out.i = *i;
      } else {
        wrong();
      }
      break;
    case 'J':
      if (auto* l = std::get_if<int64_t>(&v)) out.j = *l;
      else if (auto* i = std::get_if<int32_t>(&v)) out.j = *i;
      else wrong();
      break;
    case 'F':
      if (auto* f = std::get_if<float>(&v)) out.f = *f;
      else wrong();
      break;
    case 'D':
      if (auto* d = std::get_if<double>(&v)) out.d = *d;
      else if (auto* f = std::get_if<float>(&v)) out.d = *f;
      else wrong();
      break;
    default:  // an object
      // Null fits any object or array parameter. An object's own class is not compared with the
      // parameter type here.
      if (std::holds_alternative<std::monostate>(v)) out.l = nullptr;
      else if (auto* o = std::get_if<JavaObject>(&v)) out.l = JniJavaBridge::Raw(*o);
      else if (auto* s = std::get_if<std::string>(&v); s && TakesString(type)) out.l = NewString(env, *s);
      else wrong();
      break;
  }
  return out;
}

// ---- callbacks from Java ----

// Callbacks by id, process-wide because Java reaches them through one static
// native method. Entries hold what is needed to post to the main thread;
// the callback itself is looked up again there, so one removed meanwhile is
// never run.
struct CallbackTable {
  // Guards entries and nextId, which are reached from Java's threads, the main thread and whoever
  // adds or removes a callback.
  std::mutex mutex;
  struct Entry {
    MainThreadMailbox::Poster mainThread;
    JavaBridge::Callback callback;
  };
  std::unordered_map<int64_t, Entry> entries;
  // Starts at 1 and only grows, so 0 is never handed out and an id isn't reused: a late call for a
  // removed callback can't reach a newer one.
  int64_t nextId = 1;
};
CallbackTable& Callbacks() {
  // Built on first use, which C++ makes thread-safe.
  static CallbackTable table;
  return table;
}

void RunCallback(int64_t id, const std::string& event, const std::string& detail) {
  JavaBridge::Callback callback;
  {
    CallbackTable& table = Callbacks();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto it = table.entries.find(id);
    if (it == table.entries.end()) return;
    // Copied under the lock and run after it is released. The mutex isn't recursive, so a callback
    // that adds or removes a callback would otherwise deadlock.
    callback = it->second.callback;
  }
  if (callback) callback(event, detail);
}

// Runs on whichever Java thread calls NativeCallbacks.deliver.
void JNICALL Deliver(JNIEnv* env, jclass, jlong id, jstring event, jstring detail) {
  // The strings are copied at once, because the local references are valid just during this native
  // call and just on this thread, while the message runs later on another one.
  std::string e = ReadString(env, event), d = ReadString(env, detail);
  MainThreadMailbox::Poster poster;
  {
    CallbackTable& table = Callbacks();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto it = table.entries.find(int64_t(id));
    if (it == table.entries.end()) return;  // removed: nothing to tell
    poster = it->second.mainThread;
  }
  // Posts the id, not the callback, so that RunCallback finds out on the main thread whether it
  // still exists.
  poster.Post([id = int64_t(id), e = std::move(e), d = std::move(d)] { RunCallback(id, e, d); },
              "a Java callback");
}

// AttachCurrentThread's out-parameter is void** in OpenJDK's jni.h and JNIEnv**
// in Android's: this converts to whichever the header declares.
struct EnvOut {
  JNIEnv** env;
  operator JNIEnv**() const { return env; }
  operator void**() const { return reinterpret_cast<void**>(env); }
};

}  // namespace

// ---- the bridge ----

JNIEnv* JniJavaBridge::EnvFor(JavaVM* vm) {
  // Returns the current thread's env, attaching the thread if the VM doesn't know it yet. The
  // result must not be kept for or handed to another thread.
  JNIEnv* env = nullptr;
  jint got = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  if (got == JNI_OK) return env;
  if (got != JNI_EDETACHED || vm->AttachCurrentThread(EnvOut{&env}, nullptr) != JNI_OK)
    throw JavaError("java.lang.IllegalStateException", "this thread cannot be attached to the Java VM",
                    "AttachCurrentThread", "");
  // Reached just after an attachment made here. From now on the thread's end detaches it, and
  // later calls on this thread return early above.
  t_detacher.vm = vm;
  return env;
}

// Gives null for an empty JavaObject and for one whose reference is not a GlobalRef. The
// JavaObject keeps ownership, so the result is good while a copy of it lives.
jobject JniJavaBridge::Raw(const JavaObject& object) {
  auto* ref = dynamic_cast<GlobalRef*>(object.Reference());
  return ref ? ref->Get() : nullptr;
}

JniJavaBridge::JniJavaBridge(JavaVM* vm, jobject hostClassLoader, jobject activity,
                             MainThreadMailbox::Poster mainThread)
    : vm_(vm), mainThread_(std::move(mainThread)) {
  JNIEnv* env = Env();
  LocalFrame frame(env);
  if (activity) activity_ = Wrap(env, activity);
  jclass loaderClass = env->FindClass("java/lang/ClassLoader");
  ThrowIfPending(env, "java.lang.ClassLoader", "");
  loadClass_ = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
  ThrowIfPending(env, "java.lang.ClassLoader.loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
  // Three sources in turn: the loader passed in, the loader of the activity's class, then the
  // system loader. An app's classes need its own loader, since FindClass on a natively attached
  // thread searches the system one and doesn't see them.
  jobject loader = hostClassLoader;
  if (!loader && activity) {
    jclass objectClass = env->FindClass("java/lang/Class");
    jmethodID getLoader = env->GetMethodID(objectClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    loader = env->CallObjectMethod(env->GetObjectClass(activity), getLoader);
    ThrowIfPending(env, "java.lang.Class.getClassLoader", "()Ljava/lang/ClassLoader;");
  }
  if (!loader) {
    jmethodID system = env->GetStaticMethodID(loaderClass, "getSystemClassLoader", "()Ljava/lang/ClassLoader;");
    loader = env->CallStaticObjectMethod(loaderClass, system);
    ThrowIfPending(env, "java.lang.ClassLoader.getSystemClassLoader", "()Ljava/lang/ClassLoader;");
  }
  // The local reference dies with the frame, while LoadClass needs the loader later and on other
  // threads.
  loader_ = env->NewGlobalRef(loader);
  // Last, because it calls LoadClass, which uses loader_ and loadClass_.
  RegisterCallbacks(env);
}

JniJavaBridge::~JniJavaBridge() {
  // First of all the callbacks go from the shared table, which outlives this bridge: a message
  // already posted then finds no entry and runs nothing.
  for (int64_t id : callbacks_) RemoveCallback(id);
  activity_ = JavaObject();
  try {
    JNIEnv* env = Env();
    for (auto& [name, cls] : classes_) env->DeleteGlobalRef(cls);
    if (loader_) env->DeleteGlobalRef(loader_);
  } catch (const JavaError&) {
  }
}

void JniJavaBridge::RegisterCallbacks(JNIEnv* env) {
  jclass cls = nullptr;
  try {
    // A missing callback class costs just the callbacks: a warning is logged and calls into Java
    // still work.
    cls = LoadClass(env, kCallbackClass);
  } catch (const JavaError& e) {
    Log::Warning(std::string("java: no callbacks from Java: ") + e.what());
    return;
  }
  // The signature has to match Deliver's parameters after the env and class: J is the id, followed
  // by the two strings. JNI can't check the function pointer against it.
  JNINativeMethod methods[] = {
      {const_cast<char*>("deliver"), const_cast<char*>("(JLjava/lang/String;Ljava/lang/String;)V"),
       reinterpret_cast<void*>(&Deliver)}};
  if (env->RegisterNatives(cls, methods, 1) != 0) {
    std::string javaClass, message;
    TakeException(env, javaClass, message);
    Log::Warning("java: the callbacks of " + std::string(kCallbackClass) + " cannot be registered: " + javaClass +
                 " " + message);
    return;
  }
  callbacksRegistered_ = true;
}

void JniJavaBridge::SetActivity(const JavaObject& activity) { activity_ = activity; }
JavaObject JniJavaBridge::Activity() { return activity_; }

// Turns a local reference into an owned global one; a null stays an empty JavaObject. Must be
// called while the local reference's frame is still open.
JavaObject JniJavaBridge::Wrap(JNIEnv* env, jobject local) const {
  if (!local) return JavaObject();
  return JavaObject(std::make_shared<GlobalRef>(vm_, env->NewGlobalRef(local)));
}

// Returns a global reference owned by classes_ until the bridge is destroyed; callers must not
// delete it. The cache key is the name as given, so the dotted and the slashed form of one class
// get separate entries.
jclass JniJavaBridge::LoadClass(JNIEnv* env, const std::string& className) {
  {
    std::lock_guard<std::mutex> lock(classesMutex_);
    auto it = classes_.find(className);
    if (it != classes_.end()) return it->second;
  }
  // The lock is released while Java loads the class, so other threads can go on using the cache;
  // emplace below settles the case of two threads loading the same class.
  LocalFrame frame(env);
  std::string dotted = className;
  // ClassLoader.loadClass wants dots, where JNI's FindClass wants slashes.
  std::replace(dotted.begin(), dotted.end(), '/', '.');
  jstring name = NewString(env, dotted);
  jobject cls = env->CallObjectMethod(loader_, loadClass_, name);
  // Throws before anything is cached, so a class that failed to load is tried again at the next
  // call.
  ThrowIfPending(env, "java.lang.ClassLoader.loadClass(\"" + dotted + "\")", "(Ljava/lang/String;)Ljava/lang/Class;");
  auto global = static_cast<jclass>(env->NewGlobalRef(cls));
  std::lock_guard<std::mutex> lock(classesMutex_);
  auto [it, added] = classes_.emplace(className, global);
  if (!added) env->DeleteGlobalRef(global);  // another thread got there first
  return it->second;
}

JavaObject JniJavaBridge::FindClass(const std::string& className) {
  JNIEnv* env = Env();
  return Wrap(env, LoadClass(env, className));
}

JavaObject JniJavaBridge::New(const std::string& className, const std::string& signature, const JavaArgs& args) {
  JNIEnv* env = Env();
  LocalFrame frame(env);
  const std::string where = className + ".<init>";
  jclass cls = LoadClass(env, className);
  Signature sig = ParseSignature(signature, where);
  // In JNI a constructor is a method named <init> that returns void.
  if (sig.result != "V") ThrowArgument("a constructor's signature ends in V", where, signature);
  // NewObjectA gets no count and reads as many values as the signature names, so a short list
  // would be read past its end.
  if (sig.params.size() != args.size())
    ThrowArgument(std::to_string(args.size()) + " arguments for " + std::to_string(sig.params.size()) +
                      " parameters", where, signature);
  jmethodID ctor = env->GetMethodID(cls, "<init>", signature.c_str());
  ThrowIfPending(env, where, signature);
  std::vector<jvalue> values;
  for (size_t i = 0; i < args.size(); ++i) values.push_back(ToJava(env, args[i], sig.params[i], i, where, signature));
  jobject made = env->NewObjectA(cls, ctor, values.data());
  ThrowIfPending(env, where, signature);
  // Wrapped while the frame is open; the return value is complete before the frame's destructor
  // pops the local reference.
  return Wrap(env, made);
}

JavaValue JniJavaBridge::GetStatic(const std::string& className, const std::string& field, const std::string& type) {
  JNIEnv* env = Env();
  LocalFrame frame(env);
  const std::string where = className + "." + field;
  jclass cls = LoadClass(env, className);
  jfieldID id = env->GetStaticFieldID(cls, field.c_str(), type.c_str());
  ThrowIfPending(env, where, type);
  JavaValue out;
  // The small integer types come back as int32_t, so a char field holding 'A' gives 65. A null
  // String field gives an empty string, any other null object an empty JavaObject.
  switch (type.empty() ? '?' : type[0]) {
    case 'Z': out = env->GetStaticBooleanField(cls, id) == JNI_TRUE; break;
    case 'B': out = int32_t(env->GetStaticByteField(cls, id)); break;
    case 'C': out = int32_t(env->GetStaticCharField(cls, id)); break;
    case 'S': out = int32_t(env->GetStaticShortField(cls, id)); break;
    case 'I': out = int32_t(env->GetStaticIntField(cls, id)); break;
    case 'J': out = int64_t(env->GetStaticLongField(cls, id)); break;
    case 'F': out = env->GetStaticFloatField(cls, id); break;
    case 'D': out = env->GetStaticDoubleField(cls, id); break;
    case 'L':
    case '[': {
      jobject value = env->GetStaticObjectField(cls, id);
      if (type == "Ljava/lang/String;") out = ReadString(env, static_cast<jstring>(value));
      else out = Wrap(env, value);
      break;
    }
    default: ThrowArgument("cannot read a field of type '" + type + "'", where, type);
  }
  ThrowIfPending(env, where, type);
  return out;
}

JavaValue JniJavaBridge::Call(const JavaObject& target, const std::string& method, const std::string& signature,
                              const JavaArgs& args) {
  jobject raw = Raw(target);
  // Checked here because JNI doesn't define what happens when a method is called on a null
  // reference.
  if (!raw) throw JavaError("java.lang.NullPointerException", "the call's target is null", method, signature);
  JNIEnv* env = Env();
  LocalFrame frame(env);
  // The object's runtime class is used, so a method that a subclass adds is found too, as are
  // inherited ones.
  jclass cls = env->GetObjectClass(raw);
  return Invoke(env, raw, cls, false, "", method, signature, args);
}

JavaValue JniJavaBridge::CallStatic(const std::string& className, const std::string& method,
                                    const std::string& signature, const JavaArgs& args) {
  JNIEnv* env = Env();
  LocalFrame frame(env);
  jclass cls = LoadClass(env, className);
  return Invoke(env, nullptr, cls, true, className, method, signature, args);
}

// The shared end of Call and CallStatic, which open the local frame first. For an instance call,
// target is set and owner is empty; for a static one, target is null and cls and owner name the
// class.
JavaValue JniJavaBridge::Invoke(JNIEnv* env, jobject target, jclass cls, bool isStatic, const std::string& owner,
                                const std::string& method, const std::string& signature, const JavaArgs& args) {
  std::string where = owner.empty() ? method : owner + "." + method;
  if (!isStatic) {
    // Name the object's class in errors, as a stack trace would.
    jclass classClass = env->FindClass("java/lang/Class");
    jmethodID getName = env->GetMethodID(classClass, "getName", "()Ljava/lang/String;");
    auto name = static_cast<jstring>(env->CallObjectMethod(cls, getName));
    ThrowIfPending(env, method, signature);
    where = ReadString(env, name) + "." + method;
  }
  Signature sig = ParseSignature(signature, where);
  // The A-form calls below take a bare array without a count, so its length must match the
  // signature before they run.
  if (sig.params.size() != args.size())
    ThrowArgument(std::to_string(args.size()) + " arguments for " + std::to_string(sig.params.size()) +
                      " parameters", where, signature);
  // Static and instance methods have separate lookups: an instance method asked for as static ends
  // as a JavaError at the next check.
  jmethodID id = isStatic ? env->GetStaticMethodID(cls, method.c_str(), signature.c_str())
                          : env->GetMethodID(cls, method.c_str(), signature.c_str());
  ThrowIfPending(env, where, signature);
  std::vector<jvalue> values;
  for (size_t i = 0; i < args.size(); ++i) values.push_back(ToJava(env, args[i], sig.params[i], i, where, signature));
  const jvalue* a = values.data();

  JavaValue out;
  // JNI has one call function for each result type, so the letter picks it. After 'V' the result
  // stays std::monostate.
  switch (sig.result[0]) {
    case 'V':
      isStatic ? env->CallStaticVoidMethodA(cls, id, a) : env->CallVoidMethodA(target, id, a);
      break;
    case 'Z':
      out = (isStatic ? env->CallStaticBooleanMethodA(cls, id, a) : env->CallBooleanMethodA(target, id, a)) == JNI_TRUE;
      break;
    case 'B':
      out = int32_t(isStatic ? env->CallStaticByteMethodA(cls, id, a) : env->CallByteMethodA(target, id, a));
      break;
    case 'C':
      out = int32_t(isStatic ? env->CallStaticCharMethodA(cls, id, a) : env->CallCharMethodA(target, id, a));
      break;
    case 'S':
      out = int32_t(isStatic ? env->CallStaticShortMethodA(cls, id, a) : env->CallShortMethodA(target, id, a));
      break;
    case 'I':
      out = int32_t(isStatic ? env->CallStaticIntMethodA(cls, id, a) : env->CallIntMethodA(target, id, a));
      break;
    case 'J':
      out = int64_t(isStatic ? env->CallStaticLongMethodA(cls, id, a) : env->CallLongMethodA(target, id, a));
      break;
    case 'F':
      out = isStatic ? env->CallStaticFloatMethodA(cls, id, a) : env->CallFloatMethodA(target, id, a);
      break;
    case 'D':
      out = isStatic ? env->CallStaticDoubleMethodA(cls, id, a) : env->CallDoubleMethodA(target, id, a);
      break;
    default: {
      jobject result = isStatic ? env->CallStaticObjectMethodA(cls, id, a) : env->CallObjectMethodA(target, id, a);
      // Object results need the check at once, since ReadString and Wrap make further JNI calls,
      // which a pending exception forbids.
      ThrowIfPending(env, where, signature);
      if (sig.result == "Ljava/lang/String;") out = ReadString(env, static_cast<jstring>(result));
      else out = Wrap(env, result);
      break;
    }
  }
  // Covers the void and primitive results: after an exception their value means nothing, and the
  // throw keeps it from the caller.
  ThrowIfPending(env, where, signature);
  return out;
}

int64_t JniJavaBridge::AddCallback(Callback callback) {
  CallbackTable& table = Callbacks();
  std::lock_guard<std::mutex> lock(table.mutex);
  const int64_t id = table.nextId++;
  // Each entry has its own copy of the poster, so Deliver can reach the main thread without
  // touching the bridge.
  table.entries[id] = {mainThread_, std::move(callback)};
  callbacks_.push_back(id);
  return id;
}

// An unknown or already removed id does nothing. The id stays in callbacks_, and must, because the
// destructor loops over that list while calling this.
void JniJavaBridge::RemoveCallback(int64_t id) {
  CallbackTable& table = Callbacks();
  std::lock_guard<std::mutex> lock(table.mutex);
  table.entries.erase(id);
}

}  // namespace eng
