/*
 * Holds the character still until the GameStart event, then turns main actions into flaps.
 * GameStart frees the body for the physics, MainActionStart sets its velocity and raises _jumping,
 * and the next OnUpdate runs the animator with that flag and then clears it.
 */
#include "world/Flappy.h"

#include "core/EventManager.h"
#include "core/GameManagerCat.h"
#include "kit/KitAnimator.h"
#include "kit/RigidbodyInterface.h"
#include "platform/animation/AnimationController.h"
#include "platform/base/WorldLimits.h"
#include "platform/time/Clock.h"

namespace game {

void Flappy::OnCreate() {
  Initialize();
  _rigidbodyInterface->IsKinematic(true);
}

// Paired with OnDisable, so a disabled character no longer hears the event.
void Flappy::OnEnable() { EventManager::StartListening("GameStart", this, &Flappy::GameStart); }

void Flappy::OnDisable() { EventManager::StopListening("GameStart", this, &Flappy::GameStart); }

void Flappy::GameStart() { _rigidbodyInterface->IsKinematic(false); }

void Flappy::OnUpdate() {
  UpdateAnimator();
  _jumping = false;
  ResetPosition();
  CheckDeathConditions();
  // Left the death zone: gone for the game at once.
  if (Destroyed()) return;
  ComputeDistanceToTheGround();
}

// The velocity is replaced, not added to.
void Flappy::MainActionStart() {
  GameManagerCat* game = GameManagerCat::Instance().Get();
  if (!game || game->Status() != GameStatus::GameInProgress) return;
  const float now = float(eng::Time::Now());
  // With a cooldown of 0.5, a flap at 10 makes a press at 10.25 do nothing and one at 10.5 flap;
  // ignored presses do not restart the wait.
  if (now - _lastFlapTime < CooldownBetweenFlaps) return;
  _lastFlapTime = now;
  _jumping = true;
  _rigidbodyInterface->SetVelocity(FlapForce);
}

void Flappy::UpdateAllKinetraAnimators() {
  PlayableCharacter::UpdateAllKinetraAnimators();
  KitAnimator::UpdateAnimatorBool(*_animator, "Jumping", _jumping);
}

void Flappy::Bind(eng::TypeBuilder<Flappy>& type) {
  NL_FIELD_WITHIN(type, FlapForce, -eng::kMaxSpeed, eng::kMaxSpeed);
  NL_FIELD(type, CooldownBetweenFlaps);
  NL_OP(type, GameStart);
}

}  // namespace game
