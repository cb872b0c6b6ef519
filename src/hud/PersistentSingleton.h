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

namespace game {

template <class T>
class PersistentSingleton : public eng::Component {
 public:
  // The stored instance; else one found in the scene; else a new object with a T.
  static T* Instance() {
    if (!_instance) _instance = FindOrCreate();
    return _instance.Get();
  }

  // The stored instance, else one found in the scene; never makes one.
  static T* Existing() {
    if (!_instance) _instance = eng::FindComponent<T>();
    return _instance.Get();
  }

  void OnCreate() override {
    if (!_instance) {
      // A subclass that is not itself a T stores nothing, so every copy of it survives.
      _instance = dynamic_cast<T*>(this);
      eng::KeepAcrossLoads(&Object());
    } else if (static_cast<eng::Component*>(_instance.Get()) != this) {
      eng::Destroy(&Object());
    }
  }

 protected:
  static inline eng::Ref<T> _instance;

 private:
  static T* FindOrCreate() {
    if (T* found = eng::FindComponent<T>()) return found;
    eng::SceneObject* holder = eng::CreateObject(ShortTypeName());
    return holder->Add<T>();
  }
  static std::string ShortTypeName() {
    const eng::TypeInfo* type = eng::TypeRegistry::Get().Find<T>();
    return type ? type->Name() : std::string("PersistentSingleton");
  }
};

}  // namespace game
