/*
 * Chooses a character's 2D or 3D body once, at creation, and forwards each call to it. The choice
 * is kept as a mode string that the calls test, so a body added later is not picked up. In 2D,
 * vectors lose their z on the way in and get z = 0 on the way out.
 */
#include "kit/RigidbodyInterface.h"

#include "platform/base/Log.h"
#include "platform/physics/BoxCollider3D.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsBody3D.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"

namespace game {

void RigidbodyInterface::OnCreate() {
  _rigidbody2D = Get<eng::PhysicsBody>();
  _rigidbody = Get<eng::PhysicsBody3D>();
  // The 3D body is tested first, so it wins over a 2D one. With neither, the mode stays empty and
  // every call falls through both branches.
  if (_rigidbody) _mode = "3D";
  else if (_rigidbody2D) _mode = "2D";
  else
    eng::Log::Warning("A RigidBodyInterface has been added to " + Name() +
                          ", which carries neither a 3D nor a 2D rigid body: it answers zero and does nothing",
                      &Object());
}

eng::Vec3 RigidbodyInterface::Velocity() const {
  if (Is2D()) {
    const eng::Vec2 v = _rigidbody2D->Velocity();
    return {v.x, v.y, 0};
  }
  if (Is3D()) return _rigidbody->Velocity();
  return {0, 0, 0};
}

void RigidbodyInterface::SetVelocity(eng::Vec3 velocity) {
  if (Is2D()) _rigidbody2D->SetVelocity({velocity.x, velocity.y});
  else if (Is3D()) _rigidbody->SetVelocity(velocity);
}

eng::Vec3 RigidbodyInterface::position() const {
  if (Is2D()) {
    const eng::Vec2 p = _rigidbody2D->Position();
    return {p.x, p.y, 0};
  }
  if (Is3D()) return _rigidbody->Position();
  return {0, 0, 0};
}

void RigidbodyInterface::SetPosition(eng::Vec3 newPosition) { (void)newPosition; }

// The same number acts differently by mode: on a mass of 2, an impulse of 10 changes the speed by
// 5 at once, while a force of 10 adds 5 per second for as long as it is applied.
void RigidbodyInterface::AddForce(eng::Vec3 force) {
  if (Is2D()) _rigidbody2D->AddImpulse({force.x, force.y});
  else if (Is3D()) _rigidbody->AddForce(force);
}

void RigidbodyInterface::MovePosition(eng::Vec3 newPosition) {
  if (Is2D()) _rigidbody2D->MovePosition({newPosition.x, newPosition.y});
  else if (Is3D()) _rigidbody->MovePosition(newPosition);
}

// Sets the flag, although the name reads like a question.
void RigidbodyInterface::IsKinematic(bool status) {
  if (Is2D()) _rigidbody2D->SetKinematic(status);
  else if (Is3D()) _rigidbody->SetKinematic(status);
}

void RigidbodyInterface::EnableBoxCollider(bool status) {
  // The collider switched is of the same kind as the body in use; an object without one is left as
  // it is.
  if (Is2D()) {
    if (auto* collider = Get<eng::Collider>()) collider->SetEnabled(status);
  } else if (Is3D()) {
    if (auto* collider = Get<eng::BoxCollider3D>()) collider->SetEnabled(status);
  }
}

void RigidbodyInterface::Bind(eng::TypeBuilder<RigidbodyInterface>& type) {
  NL_OP(type, IsKinematic);
  NL_OP(type, EnableBoxCollider);
}

}  // namespace game
