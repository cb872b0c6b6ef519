/*
 * Runs the dragon from its start immunity to its explosion. OnCreate gathers the components,
 * OnStart begins the blink and the time without collisions, and OnUpdate watches the inherited
 * _grounded. The first grounded update goes to Explode, which shows the effect and hands the
 * dragon to the level manager to be killed. _jumping, set by the inherited flap, drives both the
 * body's and the flame's animation.
 */
#include "world/Dragon.h"

#include "core/LevelManagerCat.h"
#include "kit/KitAnimator.h"
#include "kit/KitImage.h"
#include "kit/RigidbodyInterface.h"
#include "platform/animation/AnimationController.h"
#include "platform/base/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "world/CameraBehavior.h"

namespace game {

namespace {
constexpr eng::Color kBlinkColor(1, 1, 1, 0.5f);
constexpr float kBlinkHalfPeriod = 0.1f;
// World units: a picture centred at y = 4 puts the explosion at y = 3.
constexpr float kExplosionBelowCentre = 1;
}  // namespace

void Dragon::OnCreate() {
  Initialize();
  _renderer = Get<eng::SpriteRenderer>();
  _rigidbodyInterface->IsKinematic(true);
  if (Flame) _flameAnimator = Flame->Get<eng::AnimationController>();
  if (Explosion) _explosionAnimator = Explosion->Get<eng::AnimationController>();
  eng::SceneObject* cameraObject = eng::FindByTag("MainCamera");
  _camera = cameraObject ? cameraObject->Get<CameraBehavior>() : nullptr;
}

void Dragon::OnStart() {
  StartBlink();
  DisableCollisions();
  // Same duration as the blink, so the flicker shows how long collisions stay off.
  CallLater("EnableCollisions", StartImmunityDuration);
}

// The blink goes to the first character the level placed, which the scene
// makes the dragon itself.
void Dragon::StartBlink() {
  LevelManagerCat* level = LevelManagerCat::Instance().Get();
  PlayableCharacter* first =
      level && !level->CurrentPlayableCharacters.empty() ? level->CurrentPlayableCharacters.front().Get() : nullptr;
  eng::SpriteRenderer* renderer = first ? first->Get<eng::SpriteRenderer>() : nullptr;
  if (!renderer) {
    eng::Log::Warning("The dragon " + Name() + " finds no current character to blink", &Object());
    return;
  }
  StartSequence(KitImage::Flicker(renderer, kBlinkColor, kBlinkHalfPeriod, StartImmunityDuration));
}

// Replaces Flappy's update instead of extending it, and leaves out CheckDeathConditions.
void Dragon::OnUpdate() {
  UpdateAnimator();
  // Cleared only after UpdateAnimator, or a flap would be lost before it could be shown.
  _jumping = false;
  if (_grounded && !_exploded) {
    Explode();
    // The kill can destroy this dragon, and the steps below would then work on a dead object.
    if (Destroyed()) return;
  }
  ResetPosition();
  ComputeDistanceToTheGround();
}

// Once per dragon: a level that no longer lists it would otherwise see a
// second explosion on every grounded frame.
void Dragon::Explode() {
  _exploded = true;
  if (Explosion) {
    const eng::Bounds drawn = _renderer ? _renderer->WorldBounds() : GetPlayableCharacterBounds();
    const eng::Vec3 at = drawn.center - eng::Vec3(0, kExplosionBelowCentre, 0);
    eng::SceneObject* explosion = eng::Clone(*Explosion, at, Explosion->GetTransform().Rotation());
    if (auto* controller = explosion ? explosion->Get<eng::AnimationController>() : nullptr)
      controller->SetBool("Grounded", true);
  } else {
    eng::Log::Warning("The dragon " + Name() + " has no Explosion to show", &Object());
  }
  // Outside the branch above: a dragon without an Explosion still dies.
  LevelManagerCat::Instance()->KillCharacter(this);
}

void Dragon::UpdateAllKinetraAnimators() {
  Flappy::UpdateAllKinetraAnimators();
  if (eng::AnimationController* flame = _flameAnimator.Get()) KitAnimator::UpdateAnimatorBool(*flame, "Jumping", _jumping);
}

void Dragon::Bind(eng::TypeBuilder<Dragon>& type) {
  NL_FIELD(type, Flame);
  NL_FIELD(type, Explosion);
  NL_FIELD(type, StartImmunityDuration);
}

}  // namespace game
