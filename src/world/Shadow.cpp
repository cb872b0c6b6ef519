/*
 * Clones a shadow template once at start, then casts a ray down each frame and places, shifts and
 * scales the clone from what it finds. Initialize fills the references and the starting scale that
 * OnUpdate works from. Without a template there is no clone, and OnUpdate returns before casting.
 */
#include "world/Shadow.h"

#include <cmath>
#include <string>

#include "kit/KitDebug.h"
#include "platform/base/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace game {

namespace {
constexpr eng::Color kRayColor(0.5f, 0.5f, 0.5f, 1);
const eng::Quat kNoRotation(1, 0, 0, 0);
}  // namespace

void Shadow::OnStart() { Initialize(); }

// One flag serves both messages, so a component logs only the first problem it meets.
void Shadow::Warn(const char* what) {
  if (_warned) return;
  _warned = true;
  eng::Log::Warning("The shadow of " + Name() + " " + what, &Object());
}

eng::RayHit Shadow::CastDown() const {
  const eng::Vec3 position = GetTransform().Position();
  return KitDebug::RayCast({position.x, position.y}, {0, -1}, _rayLength, GroundMask.bits, true, kRayColor);
}

void Shadow::Initialize() {
  _hit = CastDown();
  _boxCollider = Get<eng::BoxCollider>();
  if (!_boxCollider) Warn("has no box collider: its height is taken from the object's position");
  if (!ShadowPrefab) return Warn("has no shadow template: nothing is drawn");
  // With no ground below at the start the clone waits at the origin; OnUpdate moves it once the
  // ray hits.
  const eng::Vec3 at = _hit ? eng::Vec3(_hit.point.x, _hit.point.y, 0) : eng::Vec3(0, 0, 0);
  eng::SceneObject* shadow = eng::Clone(*ShadowPrefab, at, kNoRotation);
  shadow->SetParent(&Object(), true);
  _shadow = shadow;
  _shadowRenderer = shadow->Get<eng::SpriteRenderer>();
  // Read after parenting, because OnUpdate writes the scale back as a local one under this object.
  _initialScale = shadow->GetTransform().LocalScale();
}

// The box's world bottom, so that a box offset from the pivot (or scaled) rests at height 0.
float Shadow::BottomY() const {
  if (eng::BoxCollider* box = _boxCollider.Get()) {
    const eng::Bounds bounds = box->WorldBounds();
    return bounds.center.y - bounds.extents.y;
  }
  return GetTransform().Position().y;
}

void Shadow::OnUpdate() {
  eng::SceneObject* shadow = _shadow.Get();
  if (!shadow) return;
  _hit = CastDown();
  eng::SpriteRenderer* renderer = _shadowRenderer.Get();
  if (!_hit) {
    if (renderer) renderer->SetEnabled(false);
    return;
  }
  if (renderer) renderer->SetEnabled(true);
  eng::Transform& transform = shadow->GetTransform();
  eng::Vec3 position = eng::Vec3(_hit.point.x, _hit.point.y, 0) + ShadowOffset;
  // With the box bottom 2 above the shadow point the height is -2, and the defaults shift the
  // shadow by -3 * 2 / 10 = -0.6 along x.
  _height = position.y - BottomY();
  const float h = _height;
  const float shift =
      MaximumVerticalDistance == 0 ? 0 : ShadowMaxHorizontalDistance * std::abs(h) / std::abs(MaximumVerticalDistance);
  _shadowOffsetBasedOnHeight = eng::Vec3(shift, 0, 0);
  transform.SetPosition(position + _shadowOffsetBasedOnHeight);
  transform.SetRotation(kNoRotation);
  // The divisor grows with height: from a starting scale of 1, a height of -2 gives 1 / (1 + 1) =
  // 0.5.
  transform.SetLocalScale(_initialScale / (std::abs(h * 0.5f) + _initialScale.x));
}

void Shadow::Bind(eng::TypeBuilder<Shadow>& type) {
  NL_FIELD(type, ShadowPrefab);
  NL_FIELD(type, GroundMask);
  NL_FIELD(type, _rayLength);
  NL_FIELD(type, ShadowOffset);
  NL_FIELD(type, MaximumVerticalDistance);
  NL_FIELD(type, ShadowMaxHorizontalDistance);
  NL_OP(type, Initialize);
}

}  // namespace game
