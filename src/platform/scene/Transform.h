#pragma once
// Position, rotation and scale of a scene object, local to its parent.
// World values are composed through the parent chain on demand; the world
// matrix is kept until the transform, its parent or a value up the chain moves.
#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/base/Math.h"

namespace eng {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}

  const Vec3& LocalPosition() const { return localPosition_; }
  const Quat& LocalRotation() const { return localRotation_; }
  const Vec3& LocalScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    ++localChanges_;
  }
  void SetLocalRotation(const Quat& q) {
    localRotation_ = q;
    ++localChanges_;
  }
  void SetLocalScale(const Vec3& s) {
    localScale_ = s;
    ++localChanges_;
  }
  // Euler angles in degrees (x, y, z), applied z then x then y like most tools show them.
  Vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const Vec3& degrees);

  Vec3 Position() const;
  void SetPosition(const Vec3& world);
  Quat Rotation() const;
  void SetRotation(const Quat& world);
  Vec3 EulerAngles() const;
  void SetEulerAngles(const Vec3& degrees);
  // The scale the object has in the world (ignoring shear), a negative axis mirroring it.
  Vec3 LossyScale() const;

  enum class Space { World, Self };
  void Translate(const Vec3& delta, Space space = Space::Self);

  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const;

  glm::mat4 LocalMatrix() const;
  glm::mat4 WorldMatrix() const;

 private:
  const Transform* ParentTransform() const;
  // The world matrix, recomputed only when the local values, the parent or
  // the parent's own world matrix changed since it was last built.
  const glm::mat4& CachedWorld() const;
  // Its inverse, built once for each world matrix: children placed in world
  // space each frame need it, and their parents rarely move.
  const glm::mat4& CachedInverseWorld() const;
  SceneObject& owner_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  uint32_t localChanges_ = 0;
  // What the kept world matrix was built from. A stamp is unique to one build
  // of one matrix (0: none yet), so a parent that was replaced by another at
  // the same address cannot pass for the old one.
  mutable glm::mat4 world_{1.0f};
  mutable uint64_t worldStamp_ = 0;
  mutable uint32_t builtFromLocal_ = 0;
  mutable const Transform* builtFromParent_ = nullptr;
  mutable uint64_t builtFromParentStamp_ = 0;
  mutable glm::mat4 inverseWorld_{1.0f};
  mutable uint64_t inverseStamp_ = 0;  // the world matrix's stamp it inverts
};

Quat QuatFromEulerDegrees(const Vec3& degrees);
Vec3 EulerDegreesFromQuat(const Quat& q);

}  // namespace eng
