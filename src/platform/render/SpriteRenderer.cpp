/*
 * Keeps the list of enabled sprite renderers and works out where and in what colour each is drawn.
 * OnEnable appends the renderer and remembers its slot, which OnDisable uses to leave the list
 * without a search. WorldCorners turns the sprite's size, pivot and flips into four world points,
 * and WorldBounds takes its box from them.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/base/Service.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"

namespace eng {

namespace {
LiveSpriteRenderers& Renderers() { return ServiceSlot<LiveSpriteRenderers>::Get("the sprite renderers"); }
std::vector<SpriteRenderer*>& LiveList() { return Renderers().live; }
// Negation reverses the ends, so they also trade places to keep lo below hi: -0.5..1.5 becomes
// -1.5..0.5.
void MirrorSpan(float& lo, float& hi) {
  float mirroredLo = -hi;
  hi = -lo;
  lo = mirroredLo;
}
}  // namespace

LiveSpriteRenderers::LiveSpriteRenderers() { live.reserve(1024); }

// The type registry makes one outside any engine, for the defaults: it draws never.
SpriteRenderer::SpriteRenderer() {
  // Without the service sequence_ stays 0, which no counted renderer gets because nextSequence
  // starts at 1.
  if (auto* renderers = ServiceSlot<LiveSpriteRenderers>::Find()) sequence_ = renderers->nextSequence++;
}

const std::vector<SpriteRenderer*>& SpriteRenderer::Live() { return LiveList(); }

void SpriteRenderer::OnEnable() {
  if (liveSlot_ >= 0) return;
  auto& list = LiveList();
  liveSlot_ = int(list.size());
  list.push_back(this);
}

void SpriteRenderer::OnDisable() {
  if (liveSlot_ < 0) return;
  auto& list = LiveList();
  // Swap-remove: the drawing pass sorts, so the list's order does not matter.
  SpriteRenderer* last = list.back();
  list[size_t(liveSlot_)] = last;
  last->liveSlot_ = liveSlot_;
  list.pop_back();
  // Has to come last: when this renderer is itself the final entry, last is this, and its old slot
  // has just been written back.
  liveSlot_ = -1;
}

void SpriteRenderer::WorldCorners(Vec3 corners[4]) const {
  Vec2 size = sprite ? sprite->WorldSize() : Vec2(0, 0);
  Vec2 pivot = sprite ? sprite->Pivot() : Vec2(0.5f, 0.5f);
  // The pivot is the local origin: a 200x100 picture at 100 pixels per unit with pivot (0.5, 0)
  // spans x -1..1 and y 0..1.
  float x0 = -pivot.x * size.x, x1 = (1 - pivot.x) * size.x;
  float y0 = -pivot.y * size.y, y1 = (1 - pivot.y) * size.y;
  // A flip mirrors the picture about its pivot.
  if (flipX) MirrorSpan(x0, x1);
  if (flipY) MirrorSpan(y0, y1);
  glm::mat4 m = GetTransform().WorldMatrix();
  const Vec2 local[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  for (int i = 0; i < 4; ++i) corners[i] = Vec3(m * glm::vec4(local[i].x, local[i].y, 0, 1));
}

Bounds SpriteRenderer::WorldBounds() const {
  if (!sprite) return {GetTransform().Position(), {0, 0, 0}};
  Vec3 c[4];
  WorldCorners(c);
  Vec3 lo = c[0], hi = c[0];
  // Under rotation any corner can be the extreme one, so all four are compared.
  for (int i = 1; i < 4; ++i) {
    lo = glm::min(lo, c[i]);
    hi = glm::max(hi, c[i]);
  }
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

Color SpriteRenderer::FinalColor() const {
  return {color.r * materialColor.r, color.g * materialColor.g, color.b * materialColor.b,
          color.a * materialColor.a};
}

void SpriteRenderer::Bind(TypeBuilder<SpriteRenderer>& type) {
  NL_FIELD(type, sprite);
  NL_FIELD(type, color);
  NL_FIELD(type, flipX);
  NL_FIELD(type, flipY);
  NL_FIELD(type, sortingLayer);
  NL_FIELD(type, orderInLayer);
  NL_FIELD(type, materialColor);
  NL_FIELD(type, textureOffset);
  NL_FIELD(type, textureScale);
  NL_FIELD(type, tiled);
  NL_ANIMATABLE(type, sprite);
  NL_ANIMATABLE(type, color);
  type.Animatable("alpha", [](SpriteRenderer& r) -> float& { return r.color.a; });
}

}  // namespace eng
