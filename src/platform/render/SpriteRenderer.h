#pragma once
// Draws a sprite at its object's world position, rotation and scale.
#include "platform/base/Math.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace eng {

class SpriteRenderer : public Component {
 public:
  SpriteRef sprite;
  Color color = Color::White();      // tint and alpha
  bool flipX = false, flipY = false;
  int sortingLayer = 0;              // draw layer; higher draws later
  int orderInLayer = 0;
  Color materialColor = Color::White();
  Vec2 textureOffset{0, 0};          // scrolls a repeating texture (in texture widths)
  bool tiled = false;                // repeat the texture across the sprite's rect

  // World-space bounds of what is drawn (centre and extents).
  Bounds WorldBounds() const;
};

}  // namespace eng
