#pragma once
// One front over the rigid body of a character's object, 2D or 3D: velocity,
// position, impulse or force, moves through the solver, the kinematic flag and
// the collider's enabled flag. Without a body it answers zero and ignores commands.
#include <string>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eng {
class PhysicsBody;
class PhysicsBody3D;
}  // namespace eng

namespace game {

class RigidbodyInterface : public eng::Component {
 public:
  void OnCreate() override;

  eng::Vec3 Velocity() const;
  void SetVelocity(eng::Vec3 velocity);
  eng::Vec3 position() const;
  void SetPosition(eng::Vec3 newPosition);  // does nothing: bodies move through MovePosition

  // 2D: an impulse (an instant change of momentum); 3D: a continuous force.
  virtual void AddForce(eng::Vec3 force);
  virtual void MovePosition(eng::Vec3 newPosition);
  virtual void IsKinematic(bool status);
  virtual void EnableBoxCollider(bool status);

  // "2D", "3D" (which wins when both bodies are present) or empty without a body.
  const std::string& Mode() const { return _mode; }

  static void Bind(eng::TypeBuilder<RigidbodyInterface>& type);

 private:
  bool Is2D() const { return _mode == "2D"; }
  bool Is3D() const { return _mode == "3D"; }

  std::string _mode;
  eng::Ref<eng::PhysicsBody> _rigidbody2D;
  eng::Ref<eng::PhysicsBody3D> _rigidbody;
};

}  // namespace game
