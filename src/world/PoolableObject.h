#pragma once
// Carried by every pooled copy: measures the copy when it is enabled, can
// send it back to its pool after a lifetime, and tells its listeners once a
// spawner has finished placing it. Returning to the pool is deactivating.
#include <vector>

#include "core/EventManager.h"
#include "world/ObjectBounds.h"

namespace game {

class PoolableObject : public ObjectBounds {
 public:
  float LifeTime = 0;  // seconds; above 0 the copy returns itself this long after each activation

  // Deactivates the copy, which gives it back to its pool.
  virtual void Destroy();
  void OnUpdate() override {}
  void OnEnable() override;
  void OnDisable() override;

  // Raised by spawners after placing the copy.
  void TriggerOnSpawnComplete();
  void SubscribeOnSpawnComplete(const EventListener& listener);
  void UnsubscribeOnSpawnComplete(const EventListener& listener);
  size_t SpawnCompleteListeners() const { return _onSpawnComplete.size(); }

  static void Bind(eng::TypeBuilder<PoolableObject>& type);

 private:
  std::vector<EventListener> _onSpawnComplete;
};

}  // namespace game
