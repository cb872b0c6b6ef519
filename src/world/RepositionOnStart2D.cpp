/*
 * Casts one ray upward on each enable, against the Ground layer only, and passes the position of
 * what it hits to the virtual Reposition. With no hit the object stays put.
 */
#include "world/RepositionOnStart2D.h"

#include "kit/KitDebug.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneObject.h"

namespace game {

namespace {
constexpr eng::Color kRayColor(0.5f, 0.5f, 0.5f, 1);
}

void RepositionOnStart2D::OnEnable() {
  const eng::Vec3 position = GetTransform().Position();
  const eng::RayHit hit = KitDebug::RayCast({position.x, position.y}, {0, 1}, RaycastLength,
                                            eng::Layers::Mask({"Ground"}), true, kRayColor);
  if (hit) Reposition(hit.collider->GetTransform().Position());
}

// The origin is the hit object's own position, not the point the ray struck.
void RepositionOnStart2D::Reposition(eng::Vec3 origin) { GetTransform().SetPosition(origin + PositionOffset); }

void RepositionOnStart2D::Bind(eng::TypeBuilder<RepositionOnStart2D>& type) { NL_FIELD(type, PositionOffset); }

}  // namespace game
