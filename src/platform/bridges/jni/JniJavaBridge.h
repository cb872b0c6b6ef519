#pragma once
// JavaBridge on JNI: the phone's (the activity's JVM, from SDL's glue) and
// the JVM tests'. Its own library, outside the engine: only what runs a JVM
// links it.
//
//   JniJavaBridge bridge(vm, hostClassLoader, activity, engine.GetMailbox().MakePoster());
//
// Classes are found through the host's class loader (the given one, else the
// activity's, else the system's): a thread of our own that calls FindClass
// would see the system's classes only. The loader and the activity passed in
// may be local references; the bridge keeps global ones.
#include <jni.h>

#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/bridges/JavaBridge.h"
#include "platform/time/MainThreadMailbox.h"

namespace eng {

class JniJavaBridge : public JavaBridge {
 public:
  static constexpr const char* kCallbackClass = "org.ninelives.bridge.NativeCallbacks";

  JniJavaBridge(JavaVM* vm, jobject hostClassLoader, jobject activity, MainThreadMailbox::Poster mainThread);
  ~JniJavaBridge() override;
  JniJavaBridge(const JniJavaBridge&) = delete;
  JniJavaBridge& operator=(const JniJavaBridge&) = delete;

  void SetActivity(const JavaObject& activity);
  bool CallbacksRegistered() const { return callbacksRegistered_; }

  JavaObject FindClass(const std::string& className) override;
  JavaObject New(const std::string& className, const std::string& signature, const JavaArgs& args = {}) override;
  JavaValue GetStatic(const std::string& className, const std::string& field, const std::string& type) override;
  JavaValue Call(const JavaObject& target, const std::string& method, const std::string& signature,
                 const JavaArgs& args = {}) override;
  JavaValue CallStatic(const std::string& className, const std::string& method, const std::string& signature,
                       const JavaArgs& args = {}) override;
  JavaObject Activity() override;

  int64_t AddCallback(Callback callback) override;
  void RemoveCallback(int64_t id) override;

  // The global reference behind an object of this bridge (null for Java's null).
  static jobject Raw(const JavaObject& object);
  // This thread's JNIEnv, attaching the thread when it is new (detached as it ends).
  static JNIEnv* EnvFor(JavaVM* vm);

 private:
  JNIEnv* Env() const { return EnvFor(vm_); }
  jclass LoadClass(JNIEnv* env, const std::string& className);  // a cached global reference
  JavaObject Wrap(JNIEnv* env, jobject local) const;
  JavaValue Invoke(JNIEnv* env, jobject target, jclass cls, bool isStatic, const std::string& owner,
                   const std::string& method, const std::string& signature, const JavaArgs& args);
  void RegisterCallbacks(JNIEnv* env);

  JavaVM* vm_;
  jobject loader_ = nullptr;  // global
  jmethodID loadClass_ = nullptr;
  JavaObject activity_;
  MainThreadMailbox::Poster mainThread_;
  std::mutex classesMutex_;
  std::unordered_map<std::string, jclass> classes_;  // global references
  std::vector<int64_t> callbacks_;
  bool callbacksRegistered_ = false;
};

}  // namespace eng
