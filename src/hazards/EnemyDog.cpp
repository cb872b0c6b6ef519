#include "hazards/EnemyDog.h"

#include "hazards/AvoidCollider.h"
#include "platform/animation/AnimationController.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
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

bool EnemyDog::OnScreen() const {
  const eng::Camera* camera = eng::Camera::Main();
  if (!camera) return false;
  const eng::Vec3 v = camera->WorldToViewport(GetTransform().Position());
  return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

void EnemyDog::UpdateRunningSpeed() {
  // Missing parts skip their step: no zone means nothing to avoid.
  const AvoidCollider* zone = avoidCollider.Get();
  const bool hold = (zone && zone->Avoid) || !OnScreen();
  MovingObject* mover = movingObject.Get();
  eng::AnimationController* controller = animator.Get();
  if (mover) mover->Speed = hold ? kWalkSpeed : kRunSpeed;
  if (controller) controller->SetFloat("run_speed", hold ? 0.0f : 1.0f);
  lastPosition = GetTransform().Position();
}

void EnemyDog::Bind(eng::TypeBuilder<EnemyDog>&) {}

}  // namespace game
