#pragma once
// Where a UI element sits: anchors in its parent's rect, a pivot, a size and
// a position, in reference pixels that the canvas scales to the screen. The
// object's local scale scales the rect about its pivot (and its children).
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace eng {

// A laid-out rect: x, y from the bottom left of the screen, width and height,
// all in screen pixels; scale is screen pixels per reference pixel here.
struct UiFrame {
  glm::vec4 rect{0, 0, 0, 0};
  Vec2 scale{1, 1};
  bool Contains(Vec2 bottomLeftPixels) const;
};

class RectLayout : public Component {
 public:
  static void Bind(TypeBuilder<RectLayout>& type);

  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 size{100, 100};      // in reference pixels (added to the anchors' span)
  Vec2 position{0, 0};      // pivot offset from the anchor point, in reference pixels
  // The rect on screen in pixels: x, y from the bottom left, width, height.
  glm::vec4 ScreenRect() const;
  float Width() const;
  float Height() const;
  // This element's frame inside its parent's.
  UiFrame Place(const UiFrame& parent) const;
  // The frame of an object under a canvas (the canvas's own frame for the
  // canvas object; an object without a layout takes its parent's).
  static UiFrame FrameOf(const SceneObject& object);
};

}  // namespace eng
