#pragma once
// Lays copies end to end on each physics step: a new copy's entry point meets
// the last copy's exit point as soon as the last one is at or left of the
// spawner. Leaving GameInProgress breaks the chain; a new chain starts at the
// spawner.
#include "platform/scene/Ref.h"
#include "world/Spawner.h"

namespace game {

class LinkedSpawnedObject;

class LinkedSpawner : public Spawner {
 public:
  float SpawnDistanceFromPlayer = 0;  // kept for the scenes; no rule reads it

  void OnStart() override;
  void OnPhysicsStep() override;
  virtual void FirstSpawn();
  virtual void LinkedSpawn(eng::Vec3 position);

  eng::SceneObject* LastSpawned() const { return _lastSpawnedTransform.Get(); }

  static void Bind(eng::TypeBuilder<LinkedSpawner>& type);

 private:
  eng::Ref<LinkedSpawnedObject> _lastLinkedSpawnedObject;
  eng::ObjectRef _lastSpawnedTransform;
  float _nextSpawnDistance = 0;
};

}  // namespace game
