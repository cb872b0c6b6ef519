#pragma once
// Screen-space UI: a canvas scales from its reference resolution; every
// element has a rect (anchors, pivot, size, position) relative to its parent's
// rect, and draws in hierarchy order.
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace eng {

class RectLayout : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 size{100, 100};      // in reference pixels (added to the anchors' span)
  Vec2 position{0, 0};      // pivot offset from the anchor point, in reference pixels
  // The rect on screen in pixels: x, y from the bottom left, width, height.
  glm::vec4 ScreenRect() const;
  float Width() const;
};

class Canvas : public Component {
 public:
  Vec2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0.5f;  // 0 scales by width, 1 by height
  int sortOrder = 0;
  float ScaleFactor() const;
};

class CanvasGroup : public Component {
 public:
  float alpha = 1;  // multiplies the opacity of everything below
};

}  // namespace eng
