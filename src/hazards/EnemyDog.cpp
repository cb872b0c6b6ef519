/*
 * Looks up its parts once in OnCreate, then chooses between walking and running on each update,
 * after the base's own update.
 */
#include "hazards/EnemyDog.h"

#include "hazards/AvoidCollider.h"
#include "platform/animation/AnimationController.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "world/MainView.h"
#include "world/MovingObject.h"

namespace game {

void EnemyDog::OnCreate() {
  ShieldHazard::OnCreate();
  avoidCollider = GetInChildren<AvoidCollider>(true);
  movingObject = Get<MovingObject>();
  animator = Get<eng::AnimationController>();
}

void EnemyDog::OnUpdate() {
  ShieldHazard::OnUpdate();
  UpdateRunningSpeed();
}

bool EnemyDog::OnScreen() const { return InMainView(GetTransform().Position()); }

void EnemyDog::UpdateRunningSpeed() {
  // Missing parts skip their step: no zone means nothing to avoid.
  const AvoidCollider* zone = avoidCollider.Get();
  // A dog off screen with a clear zone holds: Speed 2, run_speed 0. In view it gets 3 and 1, and
  // drops back if Avoid turns on. Speed is rewritten at every update, so a value set elsewhere
  // does not last.
  const bool hold = (zone && zone->Avoid) || !OnScreen();
  MovingObject* mover = movingObject.Get();
  eng::AnimationController* controller = animator.Get();
  if (mover) mover->Speed = hold ? kWalkSpeed : kRunSpeed;
  if (controller) controller->SetFloat("run_speed", hold ? 0.0f : 1.0f);
}

void EnemyDog::Bind(eng::TypeBuilder<EnemyDog>&) {}

}  // namespace game
