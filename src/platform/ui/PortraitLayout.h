#pragma once
// A second arrangement of a UI element for a screen taller than wide: while
// the screen is portrait its RectLayout takes these values, otherwise the
// ones it had in the scene, so one element serves both shapes (a row of
// buttons that becomes a column). Checked when shown and each frame, so a
// window turned or resized while shown follows. A field left out takes
// RectLayout's default.
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace eng {

class RectLayout;

class PortraitLayout : public Component {
 public:
  static void Bind(TypeBuilder<PortraitLayout>& type);

  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 size{100, 100};
  Vec2 position{0, 0};

  void OnEnable() override { Apply(); }
  void OnUpdate() override { Apply(); }

 private:
  struct Values {
    Vec2 anchorMin, anchorMax, pivot, size, position;
  };
  void Apply();
  static Values Read(const RectLayout& r);
  static void Write(RectLayout& r, const Values& v);

  bool captured_ = false;
  bool portrait_ = false;  // what the layout holds now
  Values landscape_{};
};

}  // namespace eng
