#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/base/WorldLimits.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsCore.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"

namespace eng {

namespace {

// The box of the given size around a centre, along two world axes that carry
// the object's rotation and scale.
OrientedBox BoxAlong(const Vec2& center, const Vec2& ax, const Vec2& ay, const Vec2& size) {
  OrientedBox box;
  box.center = center;
  box.halfSize = {glm::length(ax) * std::abs(size.x) * 0.5f, glm::length(ay) * std::abs(size.y) * 0.5f};
  if (ax.x != 0 || ax.y != 0) box.angle = std::atan2(ax.y, ax.x);
  else if (ay.x != 0 || ay.y != 0) box.angle = std::atan2(-ay.x, ay.y);
  return box;
}

}  // namespace

OrientedBox BoxCollider::WorldBox() const {
  const Transform& t = GetTransform();
  if (!Object().Parent()) return RootBox(t);
  const glm::mat4 m = t.WorldMatrix();
  const glm::vec4 c = m * glm::vec4(offset.x, offset.y, 0, 1);
  return BoxAlong({c.x, c.y}, {m[0][0], m[0][1]}, {m[1][0], m[1][1]}, size);
}

// The same without the matrices, for an object without a parent: the
// simulation asks for every collider's box at every step.
OrientedBox BoxCollider::RootBox(const Transform& t) const {
  const Vec3& p = t.LocalPosition();
  const Quat& q = t.LocalRotation();
  const Vec3& s = t.LocalScale();
  const Vec3 scaled(s.x * offset.x, s.y * offset.y, 0);
  if (q.x == 0 && q.y == 0 && q.z == 0)
    return BoxAlong({p.x + scaled.x, p.y + scaled.y}, {s.x, 0}, {0, s.y}, size);
  const Vec3 c = p + q * scaled;
  const Vec3 ax = q * Vec3(s.x, 0, 0), ay = q * Vec3(0, s.y, 0);
  return BoxAlong({c.x, c.y}, {ax.x, ax.y}, {ay.x, ay.y}, size);
}

Bounds BoxCollider::WorldBounds() const {
  const glm::mat4 m = GetTransform().WorldMatrix();
  const glm::vec4 c = m * glm::vec4(offset.x, offset.y, 0, 1);
  const float hx = std::abs(size.x) * 0.5f, hy = std::abs(size.y) * 0.5f;
  Bounds b;
  b.center = {c.x, c.y, c.z};
  // The box of the turned and scaled rectangle; flat in z.
  b.extents = {std::abs(m[0][0]) * hx + std::abs(m[1][0]) * hy, std::abs(m[0][1]) * hx + std::abs(m[1][1]) * hy, 0};
  return b;
}

PhysicsBody* BoxCollider::AttachedBody() const {
  if (slot_ >= 0) return PhysicsCore::Current()->BodyOf(*this);
  // Out of the simulation: the body it would join.
  for (const SceneObject* o = &Object(); o; o = o->Parent())
    for (size_t i = 0; i < o->ComponentCount(); ++i)
      if (auto* b = ComponentAs<PhysicsBody>(o->ComponentAt(i)); b && b->ActiveAndEnabled()) return b;
  return nullptr;
}

void BoxCollider::OnEnable() {
  if (PhysicsCore* core = PhysicsCore::Current()) core->AddCollider(*this);
}

void BoxCollider::OnDisable() {
  if (slot_ >= 0) PhysicsCore::Current()->RemoveCollider(*this);
}

void BoxCollider::Bind(TypeBuilder<BoxCollider>& type) {
  NL_FIELD_WITHIN(type, size, -kMaxBoxSide, kMaxBoxSide).FormerlyNamed("Size");
  NL_FIELD_WITHIN(type, offset, -kMaxCoordinate, kMaxCoordinate).FormerlyNamed("Offset");
}

}  // namespace eng
