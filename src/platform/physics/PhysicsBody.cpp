/*
 * Forwards calls to the running core while the body holds a slot there, and otherwise works on the
 * kept velocity and the object's transform. OnEnable takes the slot and OnDisable gives it back.
 * The core reads the kept velocity on entry and writes it back on exit, so motion survives a
 * disable.
 */
#include "platform/physics/PhysicsBody.h"

#include "platform/base/WorldLimits.h"
#include "platform/physics/PhysicsCore.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"

namespace eng {

// While slot_ >= 0 the body is in the simulation of the running core.
namespace {
// Dereferences unchecked, so callers test slot_ >= 0 first.
PhysicsCore& Core() { return *PhysicsCore::Current(); }
}  // namespace

bool PhysicsBody::IsKinematic() const { return kinematic; }

void PhysicsBody::SetKinematic(bool on) {
  kinematic = on;
  if (slot_ >= 0) Core().ApplyKinematic(*this);
}

Vec2 PhysicsBody::Velocity() const { return slot_ >= 0 ? Core().Velocity(*this) : velocity_; }

void PhysicsBody::SetVelocity(const Vec2& velocity) {
  velocity_ = velocity;
  if (slot_ >= 0) Core().SetVelocity(*this, velocity);
}

// Outside the simulation, impulse 6 on mass 2 adds 3 to the velocity; a mass of zero or less
// counts as 1.
void PhysicsBody::AddImpulse(const Vec2& impulse) {
  if (slot_ >= 0) Core().AddImpulse(*this, impulse);
  else if (!kinematic) velocity_ += impulse / (mass > 0 ? mass : 1.0f);
}

void PhysicsBody::MovePosition(const Vec2& position) {
  if (slot_ >= 0) {
    // Only stores a target: a second call before the step replaces the first.
    Core().MovePosition(*this, position);
    return;
  }
  Transform& t = GetTransform();
  t.SetPosition({position.x, position.y, t.Position().z});
}

Vec2 PhysicsBody::Position() const {
  if (slot_ >= 0) return Core().Position(*this);
  const Vec3 p = GetTransform().Position();
  return {p.x, p.y};
}

void PhysicsBody::OnEnable() {
  // Without a core the slot stays -1 until AdoptLive adds the body.
  if (PhysicsCore* core = PhysicsCore::Current()) core->AddBody(*this);
}

void PhysicsBody::OnDisable() {
  if (slot_ >= 0) Core().RemoveBody(*this);
}

void PhysicsBody::Bind(TypeBuilder<PhysicsBody>& type) {
  NL_FIELD(type, kinematic).FormerlyNamed("Kinematic");
  NL_FIELD_WITHIN(type, gravityScale, -kMaxGravityScale, kMaxGravityScale).FormerlyNamed("GravityScale");
  NL_FIELD(type, fixedRotation).FormerlyNamed("FixedRotation");
  NL_FIELD_WITHIN(type, mass, 0, kMaxMass).FormerlyNamed("Mass");
}

}  // namespace eng
