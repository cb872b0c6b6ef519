#pragma once
// A component whose newest copy wins: each new copy survives scene loads and
// removes the objects of the copies created before it. T is the concrete component.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"

namespace eng {

template <class T>
class PersistentHumbleSingleton : public Component {
 public:
  float InitializationTime = 0;  // game time when this copy was created

  static T* Instance() { return _instance.Get(); }

  void OnCreate() override {
    InitializationTime = float(Time::Now());
    KeepAcrossLoads(&Object());
    RemoveOlderCopies();
    if (!_instance) _instance = dynamic_cast<T*>(this);
  }

 protected:
  static inline Ref<T> _instance;

 private:
  void RemoveOlderCopies() {
    std::vector<T*> copies;
    World::Current().FindComponents<T>(copies);
    for (T* other : copies) {
      if (static_cast<Component*>(other) == this) continue;
      if (other->InitializationTime < InitializationTime) Destroy(&other->Object());
    }
  }
};

}  // namespace eng
