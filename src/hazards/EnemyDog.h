#pragma once
// The dog: held off by its shield, it trots with the street while out of view
// or behind another hazard, and runs at the cat once it is on screen.
#include "hazards/ShieldHazard.h"
#include "platform/scene/Ref.h"

namespace eng {
class AnimationController;
}

namespace game {

class AvoidCollider;
class MovingObject;

class EnemyDog : public ShieldHazard {
 public:
  static constexpr float kWalkSpeed = 2;  // the street's own factor: standing still on it
  static constexpr float kRunSpeed = 3;

  void OnCreate() override;
  void OnUpdate() override;

  static void Bind(eng::TypeBuilder<EnemyDog>& type);

 private:
  void UpdateRunningSpeed();
  bool OnScreen() const;

  eng::Ref<AvoidCollider> avoidCollider;
  eng::Ref<MovingObject> movingObject;
  eng::Ref<eng::AnimationController> animator;
};

}  // namespace game
