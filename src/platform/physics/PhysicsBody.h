#pragma once
// A 2D rigid body. Dynamic (moved by gravity and contacts) or kinematic (moved
// only by code); colliders on this object and its children form one body.
// Scripts may also move the object's transform: the body follows it before
// the next step. Without a running physics system the body keeps its velocity
// and MovePosition places the object at once.
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace eng {

class PhysicsBody : public Component {
 public:
  static void Bind(TypeBuilder<PhysicsBody>& type);

  // Scene fields; changes made while the body runs apply at the next step.
  bool kinematic = false;
  float gravityScale = 1;      // multiplies the world's gravity
  bool fixedRotation = false;  // true: contacts never turn the body
  float mass = 1;              // for impulses and pushes between bodies

  bool IsKinematic() const;
  void SetKinematic(bool on);
  Vec2 Velocity() const;                // world units per second
  void SetVelocity(const Vec2& velocity);
  void AddImpulse(const Vec2& impulse); // mass times world units per second
  void MovePosition(const Vec2& position);  // through the solver, at the next step
  Vec2 Position() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsCore;
  int slot_ = -1;         // its place in the simulation while it takes part
  Vec2 velocity_{0, 0};   // kept while the body is out of the simulation
  mutable bool warned_ = false;  // a value the physics could not take was reported
};

}  // namespace eng
