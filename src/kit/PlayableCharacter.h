#pragma once
// The base of every character the player controls: the level manager places
// it and kills it through these operations, the input router hands it the
// button actions, hazards and pickups recognise it on contact. It probes the
// ground, tests the level's death zone, drifts back to its start X while
// grounded and feeds its animation controller; subclasses fill the action hooks.
#include <cstdint>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eng {
class AnimationController;
class Collider;
class SceneObject;
}  // namespace eng

namespace game {

class RigidbodyInterface;

class PlayableCharacter : public eng::Component {
 public:
  bool UseDefaultKinetra = true;    // UpdateAnimator feeds the default parameters
  bool ShouldResetPosition = true;  // drift back to the start X while grounded
  float ResetPositionSpeed = 0.5f;  // velocity per unit of distance from the start X

  // Last measured distance from the probe origin down to the ground.
  float DistanceToTheGround() const { return _distanceToTheGround; }
  bool Grounded() const { return _grounded; }

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

  virtual void Initialize();
  // Records the position the character returns to; called right after it was placed.
  virtual void SetInitialPosition(eng::Vec3 initialPosition);
  virtual void ComputeDistanceToTheGround();
  virtual void CheckDeathConditions();
  // World bounds of the 3D collider, else the 2D collider, else the renderer.
  virtual eng::Bounds GetPlayableCharacterBounds();
  virtual void UpdateAnimator();
  virtual void UpdateAllKinetraAnimators();
  virtual void ResetPosition();
  virtual void Disable();
  // The character's own death: the base destroys its object at the end of the frame.
  virtual void Die();
  virtual void DisableCollisions();
  virtual void EnableCollisions();

  // Action hooks: ...Start when a button goes down, ...End when it goes up,
  // ...Ongoing every frame while it is held. The base does nothing.
  virtual void MainActionStart() {}
  virtual void MainActionEnd() {}
  virtual void MainActionOngoing() {}
  virtual void DownStart() {}
  virtual void DownEnd() {}
  virtual void DownOngoing() {}
  virtual void UpStart() {}
  virtual void UpEnd() {}
  virtual void UpOngoing() {}
  virtual void LeftStart() {}
  virtual void LeftEnd() {}
  virtual void LeftOngoing() {}
  virtual void RightStart() {}
  virtual void RightEnd() {}
  virtual void RightOngoing() {}

  // Contacts that begin or end hand the other party's object on; continuing
  // trigger contacts are not forwarded.
  void OnCollisionBegin(eng::Collider& other) override;
  void OnCollisionEnd(eng::Collider& other) override;
  void OnTriggerBegin(eng::Collider& other) override;
  void OnTriggerEnd(eng::Collider& other) override;
  virtual void CollisionEnter(eng::SceneObject& other) { (void)other; }
  virtual void CollisionExit(eng::SceneObject& other) { (void)other; }
  virtual void TriggerEnter(eng::SceneObject& other) { (void)other; }
  virtual void TriggerExit(eng::SceneObject& other) { (void)other; }

  const eng::Vec3& InitialPosition() const { return _initialPosition; }

  // Binds the fields and operations shared by every character; a derived one binds only its own.
  static void Bind(eng::TypeBuilder<PlayableCharacter>& type);

 protected:
  void SetDistanceToTheGround(float distance) { _distanceToTheGround = distance; }
  // Whether the character carries a collider or a renderer to measure.
  bool HasBoundsSource() const;
  // Warns once that the character has nothing to measure; its probe and death
  // test then have nothing to work on.
  void WarnNothingToMeasure();

  eng::Vec3 _initialPosition{0, 0, 0};
  bool _grounded = false;
  eng::Ref<RigidbodyInterface> _rigidbodyInterface;
  eng::Ref<eng::AnimationController> _animator;
  float _distanceToTheGroundRaycastLength = 50;
  float _groundDistanceTolerance = 0.87f;
  uint32_t _collisionMaskSave = 0;  // kept for subclasses; unused by the game's characters

 private:
  float _distanceToTheGround = 0;
  bool _warnedNothingToMeasure = false;
};

}  // namespace game
