#pragma once
// Drops copies at random intervals, each at a random offset from the spawner.
// The timer runs from the first frame for as long as the spawner lives,
// whether or not the gates let a copy through.
#include "platform/base/Math.h"
#include "platform/scene/Ref.h"
#include "world/Spawner.h"

namespace game {

class TimedSpawner : public Spawner {
 public:
  float MinSpawnTime = 0.5f;  // seconds
  float MaxSpawnTime = 2;     // seconds
  eng::Vec3 MinPosition{0, 0, 0};  // bounds of the random offset from the spawner
  eng::Vec3 MaxPosition{0, 0, 0};

  void OnStart() override;
  virtual void TimeSpawn();

  static void Bind(eng::TypeBuilder<TimedSpawner>& type);

 private:
  eng::ObjectRef _lastSpawned;  // for the gap in the trace
};

}  // namespace game
