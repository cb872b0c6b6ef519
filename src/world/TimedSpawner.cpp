/*
 * Spawns at a random offset from its own position and schedules its next attempt by name after
 * each one, so a refused spawn doesn't end the chain.
 */
#include "world/TimedSpawner.h"

#include "platform/base/Random.h"
#include "platform/scene/SceneObject.h"

namespace game {

void TimedSpawner::OnStart() {
  FetchPool();
  // The first attempt waits exactly MinSpawnTime; later waits are random.
  CallLater("TimeSpawn", MinSpawnTime);
}

void TimedSpawner::TimeSpawn() {
  const float x = eng::Random::Range(MinPosition.x, MaxPosition.x);
  const float y = eng::Random::Range(MinPosition.y, MaxPosition.y);
  const float z = eng::Random::Range(MinPosition.z, MaxPosition.z);
  if (eng::SceneObject* copy = Spawn(GetTransform().Position() + eng::Vec3(x, y, z), true)) {
    RecordSpawn(*copy, GapBetween(_lastSpawned.Get(), *copy), false);
    // Replaced after the gap is measured, or the copy would be compared with itself.
    _lastSpawned = copy;
  }
  CallLater("TimeSpawn", eng::Random::Range(MinSpawnTime, MaxSpawnTime));
}

void TimedSpawner::Bind(eng::TypeBuilder<TimedSpawner>& type) {
  NL_FIELD(type, MinSpawnTime);
  NL_FIELD(type, MaxSpawnTime);
  NL_FIELD(type, MinPosition);
  NL_FIELD(type, MaxPosition);
  NL_OP(type, TimeSpawn);
}

}  // namespace game
