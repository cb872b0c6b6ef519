/*
 * Repositions a pooled column each time its spawn is reported complete. Enabling subscribes to the
 * PoolableObject's event and disabling drops the subscription. The callback measures the drawn
 * sprite, compares its centre with the middle of the band and moves the object vertically.
 */
#include "world/FlappyCloudPenguin.h"

#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "world/PoolableObject.h"

namespace game {

// A copy's first spawn-complete comes before its first frame: the middle of
// the band is known from creation on.
void FlappyCloudPenguin::OnCreate() { SetMiddle(); }

void FlappyCloudPenguin::OnStart() { SetMiddle(); }

void FlappyCloudPenguin::OnEnable() {
  if (auto* poolable = Get<PoolableObject>()) {
    _subscription = poolable->SubscribeOnSpawnComplete([this] { OnSpawnComplete(); });
  } else if (!_warnedNoPool) {
    _warnedNoPool = true;
    eng::Log::Warning("The column " + Name() + " has no PoolableObject: it is never told it was placed", &Object());
  }
}

void FlappyCloudPenguin::OnDisable() {
  auto* poolable = Get<PoolableObject>();
  // Zero means no subscription, as when the object had no PoolableObject on enabling.
  if (poolable && _subscription) poolable->UnsubscribeOnSpawnComplete(_subscription);
  _subscription = 0;
}

eng::SpriteRenderer* FlappyCloudPenguin::Column() {
  if (auto* own = Get<eng::SpriteRenderer>()) _renderer = own;
  if (!_renderer && !_warnedNoSprite) {
    _warnedNoSprite = true;
    eng::Log::Warning("The column " + Name() + " has no sprite to measure: it stays where it was placed", &Object());
  }
  return _renderer.Get();
}

void FlappyCloudPenguin::OnSpawnComplete() {
  eng::SpriteRenderer* column = Column();
  if (!column) return;
  const eng::Bounds drawn = column->WorldBounds();
  const float h = drawn.Size().y;
  // How far the column reaches into the band: a height of 10 gives 1 to 8, leaving at least 2
  // outside.
  const float r = eng::Random::Range(1.0f, h - 2);
  float y;
  eng::Transform& columnTransform = column->GetTransform();
  if (drawn.center.y > _middleY) {
    columnTransform.SetLocalScale(_oddVector);
    // With the top at 5, a height of 10 and r = 3, the centre lands at 7 and the lower edge at 2,
    // which is 3 inside the band.
    y = SkyTopY + h / 2 - r;
  } else {
    // A reused copy may still be mirrored from its last placement, so the upright scale is written
    // too.
    columnTransform.SetLocalScale({1, 1, 1});
    y = SkyBottomY - h / 2 + r;
  }
  const eng::Vec3 position = GetTransform().Position();
  GetTransform().SetPosition({position.x, y, 0});
}

void FlappyCloudPenguin::Bind(eng::TypeBuilder<FlappyCloudPenguin>& type) {
  NL_FIELD(type, SkyBottomY);
  NL_FIELD(type, SkyTopY);
  NL_OP(type, OnSpawnComplete);
}

}  // namespace game
