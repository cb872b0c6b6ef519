#pragma once
// The base of the spawners: takes an inactive copy from the pool on the same
// object, gives it a random scale and rotation, places and activates it,
// behind three gates (the game in progress, the initial delay, the master
// switch). Variants decide where and when.
#include <optional>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"

namespace eng {
class SceneObject;
}

namespace game {

class ObjectPooler;

class Spawner : public eng::Component {
 public:
  eng::Vec3 MinimumSize{1, 1, 1};
  eng::Vec3 MaximumSize{1, 1, 1};
  bool PreserveRatio = false;      // one random factor for all three axes
  eng::Vec3 MinimumRotation{0, 0, 0};  // degrees
  eng::Vec3 MaximumRotation{0, 0, 0};  // degrees
  bool Spawning = true;
  bool OnlySpawnWhileGameInProgress = true;
  float InitialDelay = 0;  // seconds after the spawner was created

  void OnCreate() override;
  // The activated copy, or nullptr when a gate is shut or the pool has none.
  // Throws if the copy has no PoolableObject (it is scaled, not yet placed).
  virtual eng::SceneObject* Spawn(eng::Vec3 position, bool triggerObjectActivation = true);

  static void Bind(eng::TypeBuilder<Spawner>& type);

 protected:
  // The game status gate; without a game manager it stays shut.
  bool GameInProgress() const;
  void FetchPool();
  // The scene object's name in the error raised for a copy without PoolableObject.
  [[noreturn]] void NotPoolable() const;
  // One "spawn" trace record for a copy in its final place, with the free
  // space to the copy placed before it while that one is still active.
  void RecordSpawn(const eng::SceneObject& copy, std::optional<float> gap, bool chained) const;
  // Free space along x between the copy placed before (if still active) and
  // a new one, from the positions and sizes the spawners chain by.
  static std::optional<float> GapBetween(const eng::SceneObject* previous, const eng::SceneObject& copy);

  eng::Ref<ObjectPooler> _objectPooler;
  double _startTime = 0;

 private:
  bool _warnedNoPool = false;
};

}  // namespace game
