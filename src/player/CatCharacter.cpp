#include "player/CatCharacter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/LevelManagerCat.h"
#include "hud/GUIManagerCat.h"
#include "hud/SoundManager.h"
#include "kit/KitAnimator.h"
#include "kit/KitDebug.h"
#include "kit/KitImage.h"
#include "platform/animation/AnimationController.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/WorldLimits.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "platform/ui/TextLabel.h"
#include "player/CatAnimEvents.h"
#include "player/ShieldsVisual.h"
#include "world/CameraBehavior.h"

namespace game {

namespace {

constexpr float kCatRayLength = 10;
constexpr float kCatGroundTolerance = 0.05f;
constexpr eng::Color kProbeColor(0.5f, 0.5f, 0.5f, 1);
constexpr eng::Color kBlinkColor(1, 1, 1, 0.5f);
constexpr float kBlinkHalfPeriod = 0.1f;

void SetLayerContacts(const char* layerA, const char* layerB, bool ignore) {
  eng::Physics::IgnoreLayerContacts(eng::Layers::NameToLayer(layerA), eng::Layers::NameToLayer(layerB), ignore);
}

}  // namespace

void CatCharacter::SetActiveShield(ShieldType value) {
  m_ActiveShield = value;
  if (shieldsVisual) shieldsVisual->SwitchShields(int32_t(value));
}

void CatCharacter::OnCreate() {
  Initialize();
  currentImmunityDuration = StartImmunityDuration;
  FindParts();
  _distanceToTheGroundRaycastLength = kCatRayLength;
  _animator = _catAnimator;
  _catAnimEvents = _catAnimator->Object().Get<CatAnimEvents>();
  _rigidbody = Get<eng::PhysicsBody>();
  m_catCollider = Get<eng::Collider>();
  _groundDistanceTolerance = kCatGroundTolerance;
  DisableCollisions();
  CallLater("EnableCollisions", StartImmunityDuration);
}

void CatCharacter::FindParts() {
  _renderer = Get<eng::SpriteRenderer>();
  _explosionAnimator = Explosion->Get<eng::AnimationController>();
  _catAnimator = Cat->Get<eng::AnimationController>();
  // The camera is only remembered; a scene without one leaves it none.
  eng::SceneObject* cameraObject = eng::FindByTag("MainCamera");
  _camera = cameraObject ? cameraObject->Get<CameraBehavior>() : nullptr;
}

void CatCharacter::OnStart() {
  StartSequence(KitImage::Flicker(Cat->Get<eng::SpriteRenderer>(), kBlinkColor, kBlinkHalfPeriod,
                                  StartImmunityDuration));
}

void CatCharacter::OnUpdate() {
  UpdateAnimator();
  UpdateRunningSpeed();
  ComputeDistanceToTheGround();
  UpdateAnimator();
  CheckDeathConditions();
  // A cat that left the death zone is gone for the game at once.
  if (Destroyed()) return;
  CheckFalling();
  Jump();
  CountImmunityDown();
}

// Three rays down from the bottom corners and the bottom centre of the
// collider. As soon as one ray misses while another hits, the distance is 0;
// with all three missing the last distance stays.
void CatCharacter::ComputeDistanceToTheGround() {
  const eng::Bounds bounds = m_catCollider->WorldBounds();
  const float bottom = bounds.center.y - bounds.extents.y;
  const eng::Vec2 origins[3] = {{bounds.center.x - bounds.extents.x, bottom},
                                {bounds.center.x, bottom},
                                {bounds.center.x + bounds.extents.x, bottom}};
  const uint32_t ground = eng::Layers::Mask({"Ground"});
  bool anyHit = false;
  float shortest = 0;
  for (int i = 0; i < 3; ++i) {
    eng::RayHit hit = KitDebug::RayCast(origins[i], {0, -1}, _distanceToTheGroundRaycastLength, ground, true,
                                        kProbeColor);
    shortest = i == 0 ? hit.distance : std::min(shortest, hit.distance);
    anyHit = anyHit || bool(hit);
  }
  if (anyHit) SetDistanceToTheGround(shortest);
  _grounded = DistanceToTheGround() < _groundDistanceTolerance;
}

void CatCharacter::CheckFalling() {
  m_wasGrounded = _grounded;
  KitAnimator::UpdateAnimatorBool(*_animator, "Grounded", _grounded);
}

void CatCharacter::UpdateRunningSpeed() {
  const float speed = LevelManagerCat::Instance()->Speed * 3.0f;
  KitAnimator::UpdateAnimatorFloat(*_animator, "run_speed", speed / 80.0f);
}

void CatCharacter::MainActionStart() { m_WillJump = true; }
void CatCharacter::MainActionOngoing() { m_WillJump = true; }
void CatCharacter::LeftStart() { SetActiveShield(ShieldType::Rain); }
void CatCharacter::UpStart() { SetActiveShield(ShieldType::Dog); }
void CatCharacter::RightStart() { SetActiveShield(ShieldType::Alien); }

// A request is used up whatever follows: while airborne or winding up it is dropped.
void CatCharacter::Jump() {
  if (!m_WillJump) return;
  m_WillJump = false;
  if (!_grounded || m_jumping) return;
  m_jumping = true;
  CallLater("AddJumpForce", _catAnimEvents->timeStartJump);
  if (jumpSound && SoundManager::Instance()->SfxOn) jumpSound->Play();
  SetJumpParameter(true);
}

// The take-off replaces the whole velocity: the cat leaves the ground straight up.
void CatCharacter::AddJumpForce() {
  if (!m_jumping) return;
  _rigidbody->SetVelocity({0, JumpForce});
  SetJumpParameter(false);
  m_jumping = false;
}

void CatCharacter::SetJumpParameter(bool value) { KitAnimator::UpdateAnimatorBool(*_animator, "Jump", value); }

// The label shows the time left plus one, rounded half to even: with 3.5
// seconds it reads 4, 3, 2, then 1 for the last half second. The cat writes it
// whenever the label's object is active, also after its immunity.
void CatCharacter::CountImmunityDown() {
  GUIManagerCat& gui = *GUIManagerCat::Instance();
  eng::TextLabel* label = gui.CountdownText.Get();
  if (!label || !label->Object().ActiveInScene()) return;
  currentImmunityDuration -= eng::Time::Delta();
  // nearbyint rounds in the default mode: to nearest, halves to the even neighbour.
  const float shown = std::nearbyint(currentImmunityDuration + 1);
  gui.SetCountdownText(std::to_string(static_cast<long long>(shown)));
}

// Immunity: enemies pass through the cat, helpers touch it, the countdown shows.
void CatCharacter::DisableCollisions() {
  SetLayerContacts("Player", "Helpers", false);
  SetLayerContacts("Player", "Enemy", true);
  currentImmunityDuration = StartImmunityDuration;
  GUIManagerCat::Instance()->SetCountdownActive(true);
}

void CatCharacter::EnableCollisions() {
  SetLayerContacts("Player", "Helpers", true);
  SetLayerContacts("Player", "Enemy", false);
  GUIManagerCat::Instance()->SetCountdownActive(false);
}

// Destroying the object also cancels a pending take-off and the blinking.
void CatCharacter::Die() {
  if (Death_Prefab) eng::Clone(*Death_Prefab, GetTransform().Position(), eng::Quat(1, 0, 0, 0));
  eng::Destroy(&Object());
}

void CatCharacter::Bind(eng::TypeBuilder<CatCharacter>& type) {
  NL_FIELD(type, Cat);
  NL_FIELD(type, Explosion);
  NL_FIELD(type, Death_Prefab);
  NL_FIELD(type, StartImmunityDuration);
  NL_FIELD_WITHIN(type, JumpForce, -eng::kMaxSpeed, eng::kMaxSpeed);
  NL_FIELD(type, shieldsVisual);
  NL_FIELD(type, jumpSound);
  NL_FIELD(type, m_ActiveShield);
  NL_OP(type, Jump);
  NL_OP(type, AddJumpForce);
  NL_OP(type, CheckFalling);
  NL_OP(type, UpdateRunningSpeed);
}

}  // namespace game
