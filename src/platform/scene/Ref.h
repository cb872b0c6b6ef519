#pragma once
// Handles to scene objects and components. A handle to something destroyed
// reads as none, so "if it exists" tests work; going through a handle that
// reads as none with -> throws MissingReference, which the engine logs as an
// error that ends the current call (never a crash).
#include <stdexcept>
#include <string>
#include <type_traits>

#include "platform/base/HandleTable.h"

namespace eng {

class SceneObject;
class Component;

class MissingReference : public std::runtime_error {
 public:
  explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

[[noreturn]] void ThrowMissing(const char* what);
HandleId HandleOf(const Component* component);

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT: implicit on purpose, like a pointer
    if (target) id_ = HandleOf(static_cast<const Component*>(target));
  }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : id_(other.Id()) {}

  T* Get() const { return static_cast<T*>(static_cast<Component*>(HandleTable::Components().Resolve(id_))); }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const {
    T* t = Get();
    if (!t) ThrowMissing(TypeLabel());
    return t;
  }
  T& operator*() const { return *operator->(); }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  HandleId Id() const { return id_; }
  void Reset() { id_ = {}; }

 private:
  static const char* TypeLabel();
  HandleId id_;
};

class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(std::nullptr_t) {}
  ObjectRef(SceneObject* target);  // NOLINT
  SceneObject* Get() const {
    return static_cast<SceneObject*>(HandleTable::Objects().Resolve(id_));
  }
  explicit operator bool() const { return Get() != nullptr; }
  SceneObject* operator->() const {
    SceneObject* o = Get();
    if (!o) ThrowMissing("scene object");
    return o;
  }
  SceneObject& operator*() const { return *operator->(); }
  bool operator==(const ObjectRef& o) const { return Get() == o.Get(); }
  HandleId Id() const { return id_; }
  void Reset() { id_ = {}; }

 private:
  HandleId id_;
};

const char* TypeLabelOf(const std::type_info& info);

template <class T>
const char* Ref<T>::TypeLabel() {
  return TypeLabelOf(typeid(T));
}

}  // namespace eng
