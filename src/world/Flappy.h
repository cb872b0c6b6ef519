#pragma once
// A flying character: it hangs still (kinematic) until the run starts, then
// falls and flaps upwards on the main action, no faster than its cooldown.
#include "kit/PlayableCharacter.h"
#include "platform/base/Math.h"
#include "platform/scene/TypeRegistry.h"

namespace game {

class Flappy : public PlayableCharacter {
 public:
  eng::Vec3 FlapForce{0, 0, 0};     // velocity given by each flap, world units per second
  float CooldownBetweenFlaps = 0;   // seconds of game time between two flaps

  bool JumpingThisFrame() const { return _jumping; }

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void UpdateAllKinetraAnimators() override;
  void MainActionStart() override;
  void MainActionEnd() override {}
  // Raised by the level when the run starts: the body is simulated again.
  virtual void GameStart();

  static void Bind(eng::TypeBuilder<Flappy>& type);

 protected:
  bool _jumping = false;
  float _lastFlapTime = 0;
};

}  // namespace game
