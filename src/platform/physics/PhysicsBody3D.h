#pragma once
// A minimal 3D rigid body for the few 3D paths of the game: velocity, a
// continuous force, gravity and moving to a position, integrated at each
// physics step. There is no 3D collision solving.
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace eng {

class PhysicsBody3D : public Component {
 public:
  static void Bind(TypeBuilder<PhysicsBody3D>& type);

  // Scene fields.
  bool kinematic = false;  // true: moved only by MovePosition
  bool useGravity = true;  // the world's 2D gravity, in x and y
  float mass = 1;

  bool IsKinematic() const { return kinematic; }
  void SetKinematic(bool on) { kinematic = on; }
  Vec3 Velocity() const { return velocity_; }  // world units per second
  void SetVelocity(const Vec3& velocity) { velocity_ = velocity; }
  // A force (mass times units per second squared) that acts during the next step.
  void AddForce(const Vec3& force) { force_ += force; }
  void MovePosition(const Vec3& position);  // at the next step
  Vec3 Position() const;

  void OnPhysicsStep() override;

 private:
  Vec3 velocity_{0, 0, 0};
  Vec3 force_{0, 0, 0};
  Vec3 moveTarget_{0, 0, 0};
  bool moving_ = false;
};

}  // namespace eng
