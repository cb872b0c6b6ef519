#pragma once
// The one shape of a component that is the single one of its kind: it derives
// from Singleton<T, rule> (T the concrete component) and is reached through
// T::Instance(), a handle: it reads as none when there is no instance, and
// going through it then logs an error that ends the call, as any handle does.
// The rule says which copy is the instance:
//
//   LastCreated       each copy takes over when created and lives as long as its scene
//   FirstKept         the first copy is kept across scene loads; later copies remove their objects
//   FirstKeptOnDemand as FirstKept, and Instance() finds or makes one when none is kept
//   NewestKept        each copy is kept across scene loads and removes the older copies' objects
//
// A subclass that is not itself a T (a second kind sharing T's rule) is never
// stored: under FirstKept every copy of it is kept. A component overriding
// OnCreate calls Singleton::OnCreate first; a copy that removed itself is not
// Instance() afterwards.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"

namespace eng {

enum class SingletonRule { LastCreated, FirstKept, FirstKeptOnDemand, NewestKept };

template <class T, SingletonRule Rule>
class Singleton : public Component {
 public:
  // NewestKept: the game time when this copy was created.
  float InitializationTime = 0;

  // The instance; under FirstKeptOnDemand one found in the scene or made on a new object.
  static Ref<T> Instance() {
    if constexpr (Rule == SingletonRule::FirstKeptOnDemand)
      if (!instance_) instance_ = FindOrCreate();
    return instance_;
  }

  // The instance, else one found in the scene; never makes one.
  static Ref<T> Existing() {
    if (!instance_) instance_ = FindComponent<T>();
    return instance_;
  }

  void OnCreate() override {
    if constexpr (Rule == SingletonRule::LastCreated) {
      instance_ = dynamic_cast<T*>(this);
    } else if constexpr (Rule == SingletonRule::NewestKept) {
      InitializationTime = float(Time::Now());
      KeepAcrossLoads(&Object());
      RemoveOlderCopies();
      if (!instance_) instance_ = dynamic_cast<T*>(this);
    } else if (!instance_) {
      instance_ = dynamic_cast<T*>(this);
      KeepAcrossLoads(&Object());
    } else if (static_cast<Component*>(instance_.Get()) != this) {
      Destroy(&Object());
    }
  }

 private:
  static inline Ref<T> instance_;

  static T* FindOrCreate() {
    if (T* found = FindComponent<T>()) return found;
    const TypeInfo* type = TypeRegistry::Get().Find<T>();
    SceneObject* holder = CreateObject(type ? type->Name() : std::string("Singleton"));
    return holder->Add<T>();
  }

  void RemoveOlderCopies() {
    std::vector<T*> copies;
    World::Current().FindComponents<T>(copies);
    for (T* other : copies) {
      if (static_cast<Component*>(other) == this) continue;
      if (other->InitializationTime < InitializationTime) Destroy(&other->Object());
    }
  }
};

// The persistent bases the sound manager and the music are made on.
template <class T> using PersistentSingleton = Singleton<T, SingletonRule::FirstKeptOnDemand>;
template <class T> using PersistentHumbleSingleton = Singleton<T, SingletonRule::NewestKept>;

}  // namespace eng
