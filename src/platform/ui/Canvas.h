#pragma once
// The root of a screen-space UI: it covers the screen and scales its
// elements from a reference resolution, matching the screen's width, its
// height or a blend of the two. Canvases draw after the world, in sortOrder.
// A canvas inside another is laid out in it like any element and its
// elements take the outer scale, unless it has ownScale: then they take the
// scale of its own reference resolution (such as panels that may grow on a
// tall screen while the outer canvas keeps its corner panels apart).
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectLayout.h"

namespace eng {

class Canvas;

// One engine's enabled canvases (see base/Service.h), and the creation count
// that orders canvases of equal sorting.
struct LiveCanvases {
  std::vector<Canvas*> live, roots;
  uint64_t nextSequence = 1;
};

class Canvas : public Component {
 public:
  static void Bind(TypeBuilder<Canvas>& type);

  Canvas();
  Vec2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0.5f;  // 0 scales by width, 1 by height
  // True: the smaller of the width and height scales, so the whole reference
  // resolution fits on every screen shape and a layout made for it never runs
  // into itself (matchWidthOrHeight is then unused).
  bool expand = false;
  // When set (both sides above 0), the reference resolution on a screen
  // taller than wide: a layout arranged for portrait.
  Vec2 portraitReferenceResolution{0, 0};
  bool ownScale = false;  // inside another canvas: scale by this one's reference (see above)
  int sortOrder = 0;
  float ScaleFactor() const;
  // The reference resolution for the screen's shape now.
  Vec2 Reference() const;
  // The frame of this canvas's elements when it sits inside another, given
  // the frame its layout gives it there.
  UiFrame Nested(const UiFrame& placed, const UiFrame& outer) const;
  // Taller than wide (a square screen is not).
  static bool PortraitScreen();
  UiFrame RootFrame() const { return ScreenFrame(ScaleFactor()); }
  static UiFrame ScreenFrame(float scale);
  uint64_t Sequence() const { return sequence_; }

  // Live canvases that are not inside another canvas, in drawing order.
  static const std::vector<Canvas*>& Roots();

  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t sequence_ = 0;
  bool listed_ = false;
};

}  // namespace eng
