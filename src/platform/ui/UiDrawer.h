#pragma once
// Appends the screen-space UI to a frame's draw list, after the world: images
// (whole, filled or plain rects) and texts, in the hierarchy's order, with the
// canvas groups' opacity and a button's press tint.
#include <vector>

#include "platform/render/DrawList.h"

namespace eng {

class RenderDevice;
class Sprite;
class TextLabel;
class UiImage;
struct UiVisit;

class UiDrawer {
 public:
  UiDrawer();
  void Build(DrawList& list, RenderDevice& device);
  int LastDrawnCount() const { return drawn_; }
  // Screen pixels per picture pixel of an image's sprite in a rect of w x h pixels.
  static float ImageRasterScale(const UiImage& image, const Sprite& sprite, float w, float h);

 private:
  void EmitImage(const UiImage& image, const UiVisit& at, DrawList& list);
  void EmitText(TextLabel& label, const UiVisit& at, DrawList& list, RenderDevice& device);
  std::vector<Vec2> fill_;
  std::vector<MeshVertex> vertices_;
  std::vector<uint32_t> indices_;
  int drawn_ = 0;
};

}  // namespace eng
