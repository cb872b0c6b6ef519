#include "world/PoolableObject.h"

#include <algorithm>

#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"

namespace game {

void PoolableObject::Destroy() { Object().SetActive(false); }

// A missing bounds source throws before the lifetime is set, as the copy's
// enable step then fails as a whole.
void PoolableObject::OnEnable() {
  Size = GetBounds().extents * 2.0f;
  if (LifeTime > 0) CallLater("Destroy", LifeTime);
}

void PoolableObject::OnDisable() { CancelAllCalls(); }

void PoolableObject::TriggerOnSpawnComplete() {
  // A subscriber may unsubscribe while it runs: walk by index over the count at the start.
  const size_t count = OnSpawnComplete.size();
  for (size_t i = 0; i < count && i < OnSpawnComplete.size(); ++i) OnSpawnComplete[i].second();
}

int PoolableObject::SubscribeOnSpawnComplete(Events callback) {
  const int subscription = _nextSubscription++;
  OnSpawnComplete.emplace_back(subscription, std::move(callback));
  return subscription;
}

void PoolableObject::UnsubscribeOnSpawnComplete(int subscription) {
  auto it = std::find_if(OnSpawnComplete.begin(), OnSpawnComplete.end(),
                         [&](const auto& entry) { return entry.first == subscription; });
  if (it != OnSpawnComplete.end()) OnSpawnComplete.erase(it);
}

void PoolableObject::Bind(eng::TypeBuilder<PoolableObject>& type) {
  NL_FIELD(type, LifeTime);
  NL_OP(type, Destroy);
  NL_OP(type, TriggerOnSpawnComplete);
}

}  // namespace game
