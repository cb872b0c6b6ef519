#include "world/Parallaxer.h"

#include "platform/base/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"

namespace game {

void Parallaxer::OnStart() {
  if (auto* own = Get<eng::SpriteRenderer>()) refArea = own;
}

void Parallaxer::OnUpdate() {
  Drift(speed * eng::Time::Delta());
  eng::SpriteRenderer* area = refArea.Get();
  if (!area) {
    if (!_warnedNoArea)
      eng::Log::Warning("The sprite row " + Name() + " has no reference area: its sprites are not wrapped", &Object());
    _warnedNoArea = true;
    return;
  }
  const eng::Bounds bounds = area->WorldBounds();
  const float areaMin = bounds.Min().x, areaMax = bounds.Max().x;
  for (auto& entry : list)
    if (eng::SpriteRenderer* sprite = entry.Get()) Recycle(*sprite, areaMin, areaMax);
}

void Parallaxer::Drift(float step) {
  for (auto& entry : list) {
    eng::SpriteRenderer* sprite = entry.Get();
    if (!sprite) continue;
    eng::Transform& transform = sprite->GetTransform();
    eng::Vec3 position = transform.Position();
    position.x -= step;
    transform.SetPosition(position);
  }
}

// Out on the left (or wider than the area and covering it): neither edge
// inside the area, and the left edge not past its right end.
void Parallaxer::Recycle(eng::SpriteRenderer& sprite, float areaMin, float areaMax) {
  const eng::Bounds bounds = sprite.WorldBounds();
  const float a = bounds.Min().x, b = bounds.Max().x;
  const bool aInside = a >= areaMin && a <= areaMax;
  const bool bInside = b >= areaMin && b <= areaMax;
  if (aInside || bInside || a > areaMax) return;
  eng::SpriteRenderer* rightmost = Rightmost();
  if (!rightmost) return;
  // Our pivots are fractions of the picture, so the pivot's distance from the
  // left edge is pivot x times the drawn width.
  const float pivotX = sprite.sprite ? sprite.sprite->Pivot().x : 0.5f;
  eng::Transform& transform = sprite.GetTransform();
  eng::Vec3 position = transform.Position();
  position.x = rightmost->WorldBounds().Max().x + pivotX * bounds.Size().x;
  transform.SetPosition(position);
}

// The greatest bounds centre; ties keep the earlier entry.
eng::SpriteRenderer* Parallaxer::Rightmost() const {
  eng::SpriteRenderer* best = nullptr;
  float bestCentre = 0;
  for (auto& entry : list) {
    eng::SpriteRenderer* sprite = entry.Get();
    if (!sprite) continue;
    const float centre = sprite->WorldBounds().center.x;
    if (!best || centre > bestCentre) {
      best = sprite;
      bestCentre = centre;
    }
  }
  return best;
}

void Parallaxer::Bind(eng::TypeBuilder<Parallaxer>& type) {
  NL_FIELD(type, list);
  NL_FIELD(type, refArea);
  NL_FIELD(type, speed);
}

}  // namespace game
