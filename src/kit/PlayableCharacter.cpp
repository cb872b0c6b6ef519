/*
 * Runs a player character's frame: it feeds the animator, pulls the character back to its start X,
 * tests the death zone and last measures the ground for the next frame. The body and the animator
 * are looked up once at creation, and all movement goes through the body's interface. The ground
 * probe and the death test share one choice of bounds. Contacts are passed to virtual hooks that
 * derived characters override.
 */
#include "kit/PlayableCharacter.h"

#include "core/LevelManagerCat.h"
#include "kit/KitAnimator.h"
#include "kit/KitDebug.h"
#include "kit/RigidbodyInterface.h"
#include "platform/animation/AnimationController.h"
#include "platform/base/Log.h"
#include "platform/physics/BoxCollider3D.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"

namespace game {

namespace {
constexpr eng::Color kProbeColor(0.5f, 0.5f, 0.5f, 1);
}

void PlayableCharacter::OnCreate() { Initialize(); }

void PlayableCharacter::OnStart() {}

// The ground state used by the animator and the drift is the one measured on
// the previous frame.
void PlayableCharacter::OnUpdate() {
  UpdateAnimator();
  ResetPosition();
  CheckDeathConditions();
  // A character that left the death zone is gone for the game at once.
  if (Destroyed()) return;
  ComputeDistanceToTheGround();
}

// An override must call this or set both references itself: the drift and the collision switches
// use the body's interface without testing it, while the animator may be absent.
void PlayableCharacter::Initialize() {
  _rigidbodyInterface = Get<RigidbodyInterface>();
  _animator = Get<eng::AnimationController>();
}

void PlayableCharacter::SetInitialPosition(eng::Vec3 initialPosition) { _initialPosition = initialPosition; }

void PlayableCharacter::ComputeDistanceToTheGround() {
  const eng::Vec3 position = GetTransform().Position();
  // The ray starts at the object's position, not at its feet, and sees only the Ground layer.
  eng::RayHit hit = KitDebug::RayCast({position.x, position.y}, {0, -1}, _distanceToTheGroundRaycastLength,
                                      eng::Layers::Mask({"Ground"}), true, kProbeColor);
  // A miss keeps the previous distance, and the grounded test below then works with that.
  if (hit) SetDistanceToTheGround(hit.distance);
  if (!HasBoundsSource()) return WarnNothingToMeasure();
  // Taking off half the height turns the distance into the gap under the feet, provided the
  // position is the centre of the bounds. With extents.y of 0.5 and the default tolerance of 0.87,
  // a distance of 1.3 leaves 0.8 and is grounded; 1.5 leaves 1.0 and is not.
  _grounded = DistanceToTheGround() - GetPlayableCharacterBounds().extents.y < _groundDistanceTolerance;
}

void PlayableCharacter::CheckDeathConditions() {
  // Without this test the empty default bounds would be judged in place of the character.
  if (!HasBoundsSource()) return WarnNothingToMeasure();
  LevelManagerCat& level = *LevelManagerCat::Instance();
  // The kill can destroy this object, which is why OnUpdate looks at Destroyed() before it goes on
  // to the probe.
  if (level.CheckDeathCondition(GetPlayableCharacterBounds())) level.KillCharacter(this);
}

eng::Bounds PlayableCharacter::GetPlayableCharacterBounds() {
  if (auto* collider3D = Get<eng::BoxCollider3D>()) return collider3D->WorldBounds();
  if (auto* collider = Get<eng::Collider>()) return collider->WorldBounds();
  if (auto* renderer = Get<eng::SpriteRenderer>()) return renderer->WorldBounds();
  return {};
}

// Must name the same components as GetPlayableCharacterBounds, or a character would be measured by
// empty bounds or skipped although it has some.
bool PlayableCharacter::HasBoundsSource() const {
  return Get<eng::BoxCollider3D>() || Get<eng::Collider>() || Get<eng::SpriteRenderer>();
}

void PlayableCharacter::WarnNothingToMeasure() {
  // The death test and the probe both come here every frame, so the flag keeps the log to a single
  // line per character.
  if (_warnedNothingToMeasure) return;
  _warnedNothingToMeasure = true;
  eng::Log::Warning("The character " + Name() +
                        " has neither a collider nor a renderer: its ground probe and death test are skipped",
                    &Object());
}

void PlayableCharacter::UpdateAnimator() {
  if (_animator && UseDefaultKinetra) UpdateAllKinetraAnimators();
}

void PlayableCharacter::UpdateAllKinetraAnimators() {
  KitAnimator::UpdateAnimatorBool(*_animator, "Grounded", _grounded);
  KitAnimator::UpdateAnimatorFloat(*_animator, "VerticalSpeed", _rigidbodyInterface->Velocity().y);
}

// A proportional pull towards the start X that replaces any horizontal velocity.
void PlayableCharacter::ResetPosition() {
  if (!ShouldResetPosition || !_grounded) return;
  RigidbodyInterface& body = *_rigidbodyInterface;
  const eng::Vec3 velocity = body.Velocity();
  const float x = body.position().x;
  // The speed shrinks with the distance left: at the default 0.5, a character 2 units left of its
  // start moves right at 1 unit a second, and at 0.5 once it is 1 unit away. The vertical velocity
  // is passed back as read, so the drift does not disturb a jump or a fall.
  body.SetVelocity({ResetPositionSpeed * (_initialPosition.x - x), velocity.y, 0});
}

// Only switches the object off, so it can be made active again, unlike after Die.
void PlayableCharacter::Disable() { Object().SetActive(false); }

void PlayableCharacter::Die() { eng::Destroy(&Object()); }

void PlayableCharacter::DisableCollisions() { _rigidbodyInterface->EnableBoxCollider(false); }
void PlayableCharacter::EnableCollisions() { _rigidbodyInterface->EnableBoxCollider(true); }

void PlayableCharacter::OnCollisionBegin(eng::Collider& other) { CollisionEnter(other.Object()); }
void PlayableCharacter::OnCollisionEnd(eng::Collider& other) { CollisionExit(other.Object()); }
void PlayableCharacter::OnTriggerBegin(eng::Collider& other) { TriggerEnter(other.Object()); }
void PlayableCharacter::OnTriggerEnd(eng::Collider& other) { TriggerExit(other.Object()); }

// Only tuning values and operations are bound; the start position, the grounded flag and the
// measured distance are run-time state.
void PlayableCharacter::Bind(eng::TypeBuilder<PlayableCharacter>& type) {
  NL_FIELD(type, UseDefaultKinetra);
  NL_FIELD(type, ShouldResetPosition);
  NL_FIELD(type, ResetPositionSpeed);
  NL_FIELD(type, _distanceToTheGroundRaycastLength);
  NL_FIELD(type, _groundDistanceTolerance);
  NL_OP(type, Die);
  NL_OP(type, Disable);
  NL_OP(type, DisableCollisions);
  NL_OP(type, EnableCollisions);
  NL_OP(type, MainActionStart);
  NL_OP(type, MainActionEnd);
  NL_OP(type, MainActionOngoing);
  NL_OP(type, DownStart);
  NL_OP(type, DownEnd);
  NL_OP(type, DownOngoing);
  NL_OP(type, UpStart);
  NL_OP(type, UpEnd);
  NL_OP(type, UpOngoing);
  NL_OP(type, LeftStart);
  NL_OP(type, LeftEnd);
  NL_OP(type, LeftOngoing);
  NL_OP(type, RightStart);
  NL_OP(type, RightEnd);
  NL_OP(type, RightOngoing);
}

}  // namespace game
