#pragma once
// The way into Java on a phone: find a class through the host's class loader,
// create an object, read a static field, call a method (instance or static)
// by name and JNI signature, and get the host activity. None is current on
// the desktop; the Android entry installs one (JniJavaBridge, on jni.h).
//
//   JavaObject intent = bridge.New("android.content.Intent", "(Ljava/lang/String;)V",
//                                  {std::string("android.intent.action.SEND")});
//   bridge.Call(intent, "setType", "(Ljava/lang/String;)Landroid/content/Intent;", {std::string("text/plain")});
//
// - A JavaObject owns a global reference, released when its last copy goes;
//   it may be kept across frames and handed between threads. A call frees
//   the local references it made.
// - A Java exception is cleared at once and thrown as JavaError (the Java
//   class and message, the method and signature that raised it); a class,
//   method or field that cannot be found, or arguments that do not fit the
//   signature, are JavaErrors too. The bridge stays usable.
// - Any thread may call: a thread new to Java is attached on its first call
//   and detached when it ends.
// - Java calls back through a native method the bridge registers on
//   "org.ninelives.bridge.NativeCallbacks" (deliver(long id, String event,
//   String detail)): the id names a callback in a table, never a pointer, and
//   the callback runs on the main thread at the next frame through the
//   mailbox. An id removed meanwhile is ignored.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace eng {

class JavaError : public std::runtime_error {
 public:
  JavaError(std::string javaClass, std::string message, std::string method, std::string signature);
  const std::string& JavaClass() const { return javaClass_; }  // "java.lang.NoSuchMethodError"
  const std::string& Message() const { return message_; }
  const std::string& Method() const { return method_; }        // "org.Foo.bar"
  const std::string& Signature() const { return signature_; }  // "(I)V"

 private:
  std::string javaClass_, message_, method_, signature_;
};

// What a bridge keeps behind a JavaObject (a global reference).
class JavaReference {
 public:
  virtual ~JavaReference() = default;
};

class JavaObject {
 public:
  JavaObject() = default;
  explicit JavaObject(std::shared_ptr<JavaReference> ref) : ref_(std::move(ref)) {}
  explicit operator bool() const { return ref_ != nullptr; }  // false: Java's null
  JavaReference* Reference() const { return ref_.get(); }

 private:
  std::shared_ptr<JavaReference> ref_;
};

// An argument or a result: nothing (void, or null for an object parameter),
// boolean, int, long, float, double, a String or an object.
using JavaValue = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, JavaObject>;
using JavaArgs = std::vector<JavaValue>;

class JavaBridge {
 public:
  virtual ~JavaBridge() = default;

  // The current engine's bridge (Engine::SetJavaBridge); nullptr on the desktop.
  static JavaBridge* Current();

  // Class names with dots ("android.content.Intent"); nested classes with '$'.
  virtual JavaObject FindClass(const std::string& className) = 0;
  virtual JavaObject New(const std::string& className, const std::string& signature, const JavaArgs& args = {}) = 0;
  virtual JavaValue GetStatic(const std::string& className, const std::string& field, const std::string& type) = 0;
  virtual JavaValue Call(const JavaObject& target, const std::string& method, const std::string& signature,
                         const JavaArgs& args = {}) = 0;
  virtual JavaValue CallStatic(const std::string& className, const std::string& method,
                               const std::string& signature, const JavaArgs& args = {}) = 0;
  virtual JavaObject Activity() = 0;

  // A callback Java may call by the returned id; it runs on the main thread.
  using Callback = std::function<void(const std::string& event, const std::string& detail)>;
  virtual int64_t AddCallback(Callback callback) = 0;
  virtual void RemoveCallback(int64_t id) = 0;
};

}  // namespace eng
