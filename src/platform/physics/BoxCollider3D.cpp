/*
 * Computes the axis-aligned world bounds of a turned and scaled 3D box, and registers its scene
 * fields.
 */
#include "platform/physics/BoxCollider3D.h"

#include <cmath>

#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"

namespace eng {

Bounds BoxCollider3D::WorldBounds() const {
  const glm::mat4 m = GetTransform().WorldMatrix();
  // A negative size gives the same bounds as a positive one. Size {2, 4, 2} turned 90 degrees
  // about z gives extents {2, 1, 1}.
  const Vec3 half = glm::abs(size) * 0.5f;
  Bounds b;
  b.center = Vec3(m * glm::vec4(center, 1));
  // Each world axis gathers the turned and scaled half sizes.
  for (int axis = 0; axis < 3; ++axis)
    b.extents[axis] = std::abs(m[0][axis]) * half.x + std::abs(m[1][axis]) * half.y + std::abs(m[2][axis]) * half.z;
  return b;
}

void BoxCollider3D::Bind(TypeBuilder<BoxCollider3D>& type) {
  NL_FIELD(type, size).FormerlyNamed("Size");
  NL_FIELD(type, center).FormerlyNamed("Center");
  NL_FIELD(type, isTrigger).FormerlyNamed("IsTrigger");
}

}  // namespace eng
