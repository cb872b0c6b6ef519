#pragma once
// A component of which one copy lives until the app ends: the first copy
// created becomes the instance and survives scene loads; copies brought later
// by other scenes remove their objects. T is the concrete component.
#include <string>
#include <typeinfo>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace eng {

template <class T>
class PersistentSingleton : public Component {
 public:
  // The stored instance; else one found in the scene; else a new object with a T.
  static T* Instance() {
    if (!_instance) _instance = FindOrCreate();
    return _instance.Get();
  }

  // The stored instance, else one found in the scene; never makes one.
  static T* Existing() {
    if (!_instance) _instance = FindComponent<T>();
    return _instance.Get();
  }

  void OnCreate() override {
    if (!_instance) {
      // A subclass that is not itself a T stores nothing, so every copy of it survives.
      _instance = dynamic_cast<T*>(this);
      KeepAcrossLoads(&Object());
    } else if (static_cast<Component*>(_instance.Get()) != this) {
      Destroy(&Object());
    }
  }

 protected:
  static inline Ref<T> _instance;

 private:
  static T* FindOrCreate() {
    if (T* found = FindComponent<T>()) return found;
    SceneObject* holder = CreateObject(ShortTypeName());
    return holder->Add<T>();
  }
  static std::string ShortTypeName() {
    const TypeInfo* type = TypeRegistry::Get().Find<T>();
    return type ? type->Name() : std::string("PersistentSingleton");
  }
};

}  // namespace eng
