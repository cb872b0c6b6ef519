/*
 * Moves the object along Direction at a pace tied to the level's speed, while Acceleration changes
 * Speed until the next activation restores it.
 */
#include "world/MovingObject.h"

#include "core/LevelManagerCat.h"
#include "platform/base/WorldLimits.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"

namespace game {

// Saved before Move can change Speed, so that OnEnable has the authored value to go back to.
void MovingObject::OnCreate() { _initialSpeed = Speed; }

void MovingObject::OnEnable() { Speed = _initialSpeed; }

void MovingObject::OnUpdate() { Move(); }

void MovingObject::Move() {
  const float dt = eng::Time::Delta();
  const LevelManagerCat* level = LevelManagerCat::Instance().Get();
  // With a unit Direction, Speed 20 at level speed 5 covers 10 units per second, 0.2 in a 0.02 s
  // frame; with no level the factor is 1.
  _movement = Direction * (Speed / 10) * (level ? level->Speed : 1.0f) * dt;
  GetTransform().Translate(_movement, eng::Transform::Space::World);
  // After the step: acceleration shows from the next frame on.
  Speed += Acceleration * dt;
}

void MovingObject::Bind(eng::TypeBuilder<MovingObject>& type) {
  NL_FIELD_WITHIN(type, Speed, -eng::kMaxSpeed, eng::kMaxSpeed);
  NL_FIELD_WITHIN(type, Acceleration, -eng::kMaxSpeed, eng::kMaxSpeed);
  NL_FIELD(type, Direction);
  NL_OP(type, Move);
}

}  // namespace game
