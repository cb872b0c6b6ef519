/*
 * Composes world position, rotation and scale by recursing through the owner's parents, and turns
 * world values back into local ones for the setters. Points go through a kept world matrix or its
 * inverse, while rotation and lossy scale are multiplied up the chain on each call. Local setters
 * only raise a change count; the next matrix read walks to the root and rebuilds what is out of
 * date.
 */
#include "platform/scene/Transform.h"

#include <atomic>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>

#include "platform/scene/SceneObject.h"

namespace eng {

Quat QuatFromEulerDegrees(const Vec3& d) {
  Vec3 r = glm::radians(d);
  // z, then x, then y.
  return glm::angleAxis(r.y, Vec3(0, 1, 0)) * glm::angleAxis(r.x, Vec3(1, 0, 0)) * glm::angleAxis(r.z, Vec3(0, 0, 1));
}

Vec3 EulerDegreesFromQuat(const Quat& q) {
  // Inverse of the z-x-y order above.
  glm::mat3 m = glm::mat3_cast(q);
  // In this order the third column is (sin y cos x, -sin x, cos y cos x), which yields x here and
  // y below.
  float sx = -m[2][1];
  // Rounding can push the sine just past 1, where asin would return NaN.
  sx = sx > 1 ? 1 : (sx < -1 ? -1 : sx);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Near x = 90 or -90 degrees, y and z turn about the same axis, so y takes the whole turn:
    // (90, 30, 10) comes back as (90, 20, 0).
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  Vec3 deg = glm::degrees(Vec3(x, y, z));
  for (int i = 0; i < 3; ++i) {
    // A tiny negative angle plus 360 can round to exactly 360, which the next test brings back to
    // 0.
    if (deg[i] < 0) deg[i] += 360.0f;
    if (deg[i] >= 360.0f) deg[i] -= 360.0f;
  }
  return deg;
}

const Transform* Transform::ParentTransform() const {
  SceneObject* p = owner_.Parent();
  return p ? &p->GetTransform() : nullptr;
}

Vec3 Transform::LocalEulerAngles() const { return EulerDegreesFromQuat(localRotation_); }
void Transform::SetLocalEulerAngles(const Vec3& d) { SetLocalRotation(QuatFromEulerDegrees(d)); }

namespace {

// The rotation is exactly none (+0 parts, so no signed zero can reach the
// product) and the position finite (no infinity times the zeros).
bool Unrotated(const Quat& q, const Vec3& p) {
  return q.w == 1.0f && !std::signbit(q.x) && q.x == 0 && !std::signbit(q.y) && q.y == 0 && !std::signbit(q.z) &&
         q.z == 0 && std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

}  // namespace

glm::mat4 Transform::LocalMatrix() const {
  // Most objects of a 2D game never turn: their matrix is the translation and
  // the scale alone, built here to the same bits as the general product gives
  // (the zeros carry the scale's sign; a -0 position comes out +0).
  if (Unrotated(localRotation_, localPosition_)) {
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(1, 0, 0, 0) * localScale_.x;
    m[1] = glm::vec4(0, 1, 0, 0) * localScale_.y;
    m[2] = glm::vec4(0, 0, 1, 0) * localScale_.z;
    m[3] = glm::vec4(localPosition_.x + 0.0f, localPosition_.y + 0.0f, localPosition_.z + 0.0f, 1);
    return m;
  }
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  m = glm::scale(m, localScale_);
  return m;
}

namespace {
std::atomic<uint64_t> worldStamps{0};
}  // namespace

const glm::mat4& Transform::CachedWorld() const {
  const Transform* p = ParentTransform();
  uint64_t parentStamp = 0;
  if (p) {
    // The parent refreshes first because its stamp and matrix are read below; a move higher up
    // arrives here as a new parent stamp.
    p->CachedWorld();
    parentStamp = p->worldStamp_;
  }
  if (worldStamp_ == 0 || builtFromLocal_ != localChanges_ || builtFromParent_ != p ||
      builtFromParentStamp_ != parentStamp) {
    world_ = p ? p->world_ * LocalMatrix() : LocalMatrix();
    // Stamps start at 1, keeping 0 for "never built". Relaxed order is enough, since only
    // uniqueness counts.
    worldStamp_ = worldStamps.fetch_add(1, std::memory_order_relaxed) + 1;
    builtFromLocal_ = localChanges_;
    builtFromParent_ = p;
    builtFromParentStamp_ = parentStamp;
  }
  return world_;
}

const glm::mat4& Transform::CachedInverseWorld() const {
  const glm::mat4& world = CachedWorld();
  if (inverseStamp_ != worldStamp_) {
    inverseWorld_ = glm::inverse(world);
    inverseStamp_ = worldStamp_;
  }
  return inverseWorld_;
}

glm::mat4 Transform::WorldMatrix() const { return CachedWorld(); }

Vec3 Transform::Position() const {
  const Transform* p = ParentTransform();
  // The local position is already in the parent's space, so this object's own rotation and scale
  // play no part.
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vec3& world) {
  const Transform* p = ParentTransform();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Quat Transform::Rotation() const {
  const Transform* p = ParentTransform();
  return p ? p->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quat& world) {
  const Transform* p = ParentTransform();
  // World is parent times local, so the parent's inverse goes on the left.
  SetLocalRotation(p ? glm::inverse(p->Rotation()) * world : world);
}

Vec3 Transform::EulerAngles() const { return EulerDegreesFromQuat(Rotation()); }
void Transform::SetEulerAngles(const Vec3& d) { SetRotation(QuatFromEulerDegrees(d)); }

Vec3 Transform::LossyScale() const {
  const Transform* p = ParentTransform();
  return p ? p->LossyScale() * localScale_ : localScale_;
}

void Transform::Translate(const Vec3& delta, Space space) {
  if (space == Space::World) {
    SetPosition(Position() + delta);
  } else {
    // The step is turned but not scaled: after a 90 degree turn about y, (0, 0, 1) moves the
    // object by (1, 0, 0) in the world.
    SetPosition(Position() + Rotation() * delta);
  }
}

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(CachedWorld() * glm::vec4(local, 1.0f)); }
Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  return Vec3(CachedInverseWorld() * glm::vec4(world, 1.0f));
}
Vec3 Transform::TransformDirection(const Vec3& local) const { return Rotation() * local; }

}  // namespace eng
