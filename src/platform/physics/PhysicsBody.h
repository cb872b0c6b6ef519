#pragma once
// A 2D rigid body. Dynamic (moved by gravity and contacts) or kinematic (moved
// only by code); colliders on this object and its children form one body.
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace eng {

class PhysicsBody : public Component {
 public:
  // Scene fields.
  bool Kinematic = false;
  float GravityScale = 1;  // multiplies the world's gravity

  bool IsKinematic() const;
  void SetKinematic(bool kinematic);
  Vec2 Velocity() const;                // world units per second
  void SetVelocity(const Vec2& velocity);
  void AddImpulse(const Vec2& impulse); // mass times world units per second
  void MovePosition(const Vec2& position);  // through the solver, at the next step
  Vec2 Position() const;
};

}  // namespace eng
