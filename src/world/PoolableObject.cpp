#include "world/PoolableObject.h"

#include <algorithm>

#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"

namespace game {

void PoolableObject::Destroy() { Object().SetActive(false); }

// A missing bounds source throws before the lifetime is set, as the copy's
// enable step then fails as a whole.
void PoolableObject::OnEnable() {
  SetSize(GetBounds().extents * 2.0f);
  if (LifeTime > 0) CallLater("Destroy", LifeTime);
}

void PoolableObject::OnDisable() { CancelAllCalls(); }

void PoolableObject::TriggerOnSpawnComplete() {
  // A listener may unsubscribe itself while it runs: walk a stable count.
  for (size_t i = 0; i < _onSpawnComplete.size(); ++i) {
    const EventListener listener = _onSpawnComplete[i];
    if (!listener.Invoke()) {
      auto it = std::find(_onSpawnComplete.begin(), _onSpawnComplete.end(), listener);
      if (it != _onSpawnComplete.end()) _onSpawnComplete.erase(it);
      --i;
    }
  }
}

void PoolableObject::SubscribeOnSpawnComplete(const EventListener& listener) {
  if (std::find(_onSpawnComplete.begin(), _onSpawnComplete.end(), listener) == _onSpawnComplete.end())
    _onSpawnComplete.push_back(listener);
}

void PoolableObject::UnsubscribeOnSpawnComplete(const EventListener& listener) {
  auto it = std::find(_onSpawnComplete.begin(), _onSpawnComplete.end(), listener);
  if (it != _onSpawnComplete.end()) _onSpawnComplete.erase(it);
}

void PoolableObject::Bind(eng::TypeBuilder<PoolableObject>& type) {
  NL_FIELD(type, LifeTime);
  NL_OP(type, Destroy);
  NL_OP(type, TriggerOnSpawnComplete);
}

}  // namespace game
