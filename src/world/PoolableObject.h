#pragma once
// Carried by every pooled copy: measures the copy when it is enabled, can
// send it back to its pool after a lifetime, and tells its listeners once a
// spawner has finished placing it. Returning to the pool is deactivating.
#include <functional>
#include <utility>
#include <vector>

#include "world/ObjectBounds.h"

namespace game {

class PoolableObject : public ObjectBounds {
 public:
  using Events = std::function<void()>;

  float LifeTime = 0;  // seconds; above 0 the copy returns itself this long after each activation

  // Deactivates the copy, which gives it back to its pool.
  virtual void Destroy();
  void OnUpdate() override {}
  void OnEnable() override;
  void OnDisable() override;

  // Raised by spawners after placing the copy.
  void TriggerOnSpawnComplete();
  // Subscribers of OnSpawnComplete; the number returned unsubscribes.
  int SubscribeOnSpawnComplete(Events callback);
  void UnsubscribeOnSpawnComplete(int subscription);
  size_t OnSpawnCompleteCount() const { return OnSpawnComplete.size(); }

  static void Bind(eng::TypeBuilder<PoolableObject>& type);

 private:
  std::vector<std::pair<int, Events>> OnSpawnComplete;
  int _nextSubscription = 1;
};

}  // namespace game
