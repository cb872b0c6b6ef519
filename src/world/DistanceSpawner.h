#pragma once
// Chains copies one after another: the next copy is placed once the last one
// has moved half its width left of the spawner, with a free space of half a
// gap drawn from a range that slides from its initial to its final values as
// the level speeds up. Leaving GameInProgress breaks the chain (so does the
// last copy going back to its pool); the first copy after a break goes a full
// gap past the spawner, yet never closer than half that gap to a copy of the
// broken chain still on its way.
#include "platform/base/Math.h"
#include "platform/scene/Ref.h"
#include "world/Spawner.h"

namespace game {

class DistanceSpawner : public Spawner {
 public:
  // Only the first components of the four gap vectors are read.
  eng::Vec3 MinimumGapInitial{0, 0, 0};
  eng::Vec3 MaximumGapInitial{0, 0, 0};
  eng::Vec3 MinimumGapFinal{0, 0, 0};
  eng::Vec3 MaximumGapFinal{0, 0, 0};
  float MinimumYClamp = 0, MaximumYClamp = 0;  // vertical offset of chained copies
  float MinimumZClamp = 0, MaximumZClamp = 0;  // depth offset of chained copies
  bool SpawnRotatedToDirection = true;

  void OnStart() override;
  void OnUpdate() override;
  virtual void CheckSpawn();
  virtual void DistanceSpawn(eng::Vec3 position);
  virtual eng::Vec3 ClampedPosition(eng::Vec3 v) const;

  const eng::Vec3& MinimumGap() const { return _minimumGap; }
  const eng::Vec3& MaximumGap() const { return _maximumGap; }
  eng::SceneObject* LastSpawned() const { return _lastSpawnedTransform.Get(); }

  static void Bind(eng::TypeBuilder<DistanceSpawner>& type);

 private:
  eng::Vec3 DrawGap() const;
  // x of a point in the spawner's own frame (position, rotation and scale).
  float LocalX(const eng::SceneObject& copy) const;
  void ForgetLast();
  // Moves the first copy after a break clear of the copies still coming;
  // returns the one it kept clear of, if any.
  eng::SceneObject* KeepClearOfCopiesComing(eng::SceneObject& copy, float halfGap);

  eng::Vec3 _minimumGap{1, 1, 1};
  eng::Vec3 _maximumGap{1, 1, 1};
  eng::ObjectRef _lastSpawnedTransform;
  float _nextSpawnDistance = 0;
  float _firstGap = 0;  // drawn for the first copy after a break in the chain
};

}  // namespace game
