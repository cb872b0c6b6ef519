/*
 * Integrates a body without a solver: the setters only store values, and OnPhysicsStep turns them
 * into motion, a pending move taking the place of integration for that step.
 */
#include "platform/physics/PhysicsBody3D.h"

#include "platform/physics/Physics.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Clock.h"

namespace eng {

void PhysicsBody3D::MovePosition(const Vec3& position) {
  moveTarget_ = position;
  moving_ = true;
}

Vec3 PhysicsBody3D::Position() const { return GetTransform().Position(); }

void PhysicsBody3D::OnPhysicsStep() {
  const float dt = Time::Delta();
  Transform& t = GetTransform();
  // Taken before the early returns, so forces on a moved or kinematic body do not pile up.
  const Vec3 force = force_;
  force_ = Vec3(0, 0, 0);  // a force lasts one step
  if (moving_) {
    moving_ = false;
    t.SetPosition(moveTarget_);
    return;
  }
  if (kinematic) return;
  Vec3 acceleration = force / (mass > 0 ? mass : 1.0f);
  if (useGravity) {
    const Vec2 g = Physics::Gravity();
    acceleration += Vec3(g.x, g.y, 0);
  }
  // Velocity changes first: from rest, acceleration 10 with dt 0.1 gives speed 1 and a move of
  // 0.1.
  velocity_ += acceleration * dt;
  t.SetPosition(t.Position() + velocity_ * dt);
}

void PhysicsBody3D::Bind(TypeBuilder<PhysicsBody3D>& type) {
  NL_FIELD(type, kinematic).FormerlyNamed("Kinematic");
  NL_FIELD(type, useGravity).FormerlyNamed("UseGravity");
  NL_FIELD(type, mass).FormerlyNamed("Mass");
}

}  // namespace eng
