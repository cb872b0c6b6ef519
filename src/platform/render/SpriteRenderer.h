#pragma once
// Draws a sprite at its object's world position, rotation and scale; a
// negative scale mirrors it. Renderers draw in order of sortingLayer, then
// orderInLayer, then depth (farther first), then creation.
#include <cstdint>
#include <vector>

#include "platform/base/Math.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace eng {

class SpriteRenderer;

// One engine's enabled sprite renderers (see base/Service.h), and the creation
// count that orders renderers of equal sorting.
struct LiveSpriteRenderers {
  LiveSpriteRenderers();
  std::vector<SpriteRenderer*> live;
  uint64_t nextSequence = 1;
};

class SpriteRenderer : public Component {
 public:
  static void Bind(TypeBuilder<SpriteRenderer>& type);

  SpriteRenderer();

  SpriteRef sprite;
  Color color = Color::White();      // tint and alpha
  bool flipX = false, flipY = false;
  int sortingLayer = 0;              // draw layer; higher draws later
  int orderInLayer = 0;
  Color materialColor = Color::White();
  Vec2 textureOffset{0, 0};          // scrolls a repeating texture (in texture widths)
  Vec2 textureScale{1, 1};           // how often the texture repeats across the sprite's rect
  // Repeat the texture across the sprite's rect with textureScale and
  // textureOffset. A non-zero offset always repeats, so a scrolling layer
  // needs no further setting.
  bool tiled = false;

  // World-space bounds of what is drawn (centre and extents); a renderer
  // without a sprite has no extent at its object's position.
  Bounds WorldBounds() const;
  bool Repeats() const { return tiled || textureOffset != Vec2(0, 0); }
  // The four corners of the drawn rect in world space, from the sprite's
  // bottom left counter-clockwise in its own axes (a flip mirrors the rect
  // about the pivot).
  void WorldCorners(Vec3 corners[4]) const;
  Color FinalColor() const;
  uint64_t Sequence() const { return sequence_; }

  // Every renderer enabled on an active object, for the drawing pass.
  static const std::vector<SpriteRenderer*>& Live();

  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t sequence_ = 0;
  int liveSlot_ = -1;
};

}  // namespace eng
