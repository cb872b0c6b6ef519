#pragma once
// The player's cat: runs in place while the street scrolls, jumps on the main
// action once its jump animation reaches the take-off point, switches between
// the rain, dog and alien shields, and is immune to enemies for a few seconds
// after it is created, blinking and counting the immunity down on the HUD.
#include <cstdint>

#include "kit/PlayableCharacter.h"
#include "platform/scene/Ref.h"
#include "player/ShieldType.h"

namespace eng {
class AnimationController;
class AudioSource;
class PhysicsBody;
class SpriteRenderer;
}  // namespace eng

namespace game {

class CameraBehavior;
class CatAnimEvents;
class ShieldsVisual;

class CatCharacter : public PlayableCharacter {
 public:
  eng::ObjectRef Cat;           // child with the sprite renderer, controller and jump timing
  eng::ObjectRef Explosion;     // child whose controller is looked up when created
  eng::ObjectRef Death_Prefab;  // template cloned where the cat dies; may be none
  float StartImmunityDuration = 3.5f;  // seconds of immunity after creation
  float JumpForce = 5;                 // upward speed at take-off, world units per second
  eng::Ref<ShieldsVisual> shieldsVisual;  // may be none
  eng::Ref<eng::AudioSource> jumpSound;   // may be none
  ShieldType m_ActiveShield = ShieldType::Rain;  // stored in the template

  ShieldType ActiveShield() const { return m_ActiveShield; }
  void SetActiveShield(ShieldType value);

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnEnable() override {}
  void OnDisable() override {}

  void ComputeDistanceToTheGround() override;
  // The cat drives "Grounded" itself in CheckFalling.
  void UpdateAllKinetraAnimators() override {}
  void Die() override;
  void DisableCollisions() override;
  void EnableCollisions() override;

  void MainActionStart() override;
  void MainActionOngoing() override;
  void UpStart() override;
  void LeftStart() override;
  void RightStart() override;

  // Uses up a jump request: on the ground and with no take-off pending, the
  // take-off is scheduled after the jump animation's wind-up.
  virtual void Jump();
  virtual void UpdateRunningSpeed();
  void AddJumpForce();
  void CheckFalling();

  float CurrentImmunityDuration() const { return currentImmunityDuration; }
  bool Jumping() const { return m_jumping; }

  static void Bind(eng::TypeBuilder<CatCharacter>& type);

 private:
  void FindParts();
  void CountImmunityDown();
  void SetJumpParameter(bool value);

  float currentImmunityDuration = 0;
  eng::Ref<eng::AnimationController> _catAnimator;
  eng::Ref<CatAnimEvents> _catAnimEvents;
  eng::Ref<eng::AnimationController> _flameAnimator;  // declared; the cat never uses it
  eng::Ref<eng::AnimationController> _explosionAnimator;
  eng::Ref<CameraBehavior> _camera;
  eng::Ref<eng::SpriteRenderer> _renderer;
  eng::Ref<eng::PhysicsBody> _rigidbody;
  eng::Ref<eng::Collider> m_catCollider;
  bool m_jumping = false;
  bool m_WillJump = false;
  bool m_wasGrounded = false;
};

}  // namespace game
