#include "platform/ui/UiDrawer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/RenderDevice.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTraversal.h"

namespace eng {

namespace {

// A frame's rect turned to pixels from the top left.
PixelRect TopDown(const glm::vec4& r) { return {r.x, float(Screen::Height()) - (r.y + r.w), r.z, r.w}; }

Color Times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Fits the picture whole and centres it: 50 by 50 in a rect of 200 by 100 gives k = 2, so 100 by
// 100 placed 50 from the left. A picture without a size takes the full rect.
PixelRect FitInside(const PixelRect& r, Vec2 pictureSize) {
  if (pictureSize.x <= 0 || pictureSize.y <= 0) return r;
  float k = std::min(r.w / pictureSize.x, r.h / pictureSize.y);
  float w = pictureSize.x * k, h = pictureSize.y * k;
  return {r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h};
}

// With room 100 and used 40 the offsets are 0, 30 and 60. Text larger than its room gives negative
// ones: 140 in 100, centred, starts at -20 and overhangs both sides equally.
float AlignedOffset(float room, float used, int where) {  // where: 0 start, 1 middle, 2 end
  return where == 0 ? 0 : (where == 1 ? (room - used) * 0.5f : room - used);
}

// Covering its rect: the picture keeps its shape and what falls outside the
// rect is cut (the part shown, 0..1 from its top left); else all of it.
glm::vec4 CoverCrop(const UiImage& image, const Sprite& sprite, const PixelRect& rect) {
  if (!image.coverAspect || image.preserveAspect) return {0, 0, 1, 1};
  const Vec2 px = sprite.PixelSize();
  const float rectAspect = rect.w / rect.h, pictureAspect = px.x / std::max(px.y, 1.0f);
  if (rectAspect > pictureAspect) return {0, 0.5f * (1 - pictureAspect / rectAspect), 1, pictureAspect / rectAspect};
  return {0.5f * (1 - rectAspect / pictureAspect), 0, rectAspect / pictureAspect, 1};
}

}  // namespace

float UiDrawer::ImageRasterScale(const UiImage& image, const Sprite& sprite, float w, float h) {
  PixelRect rect{0, 0, w, h};
  if (image.preserveAspect) rect = FitInside(rect, sprite.PixelSize());
  const glm::vec4 crop = CoverCrop(image, sprite, rect);
  return std::max(rect.w / (sprite.PixelSize().x * crop.z), rect.h / (sprite.PixelSize().y * crop.w));
}

UiDrawer::UiDrawer() {
  fill_.reserve(16);
  vertices_.reserve(16);
  // Enough for a fan of 16 points, which has 14 triangles and so 42 indices.
  indices_.reserve(48);
}

void UiDrawer::Build(DrawList& list, RenderDevice& device) {
  // Counts the images and labels emitted by this build alone.
  drawn_ = 0;
  VisitUi([&](const UiVisit& at) {
    if (UiImage* image = at.object.Get<UiImage>(); image && image->Enabled()) EmitImage(*image, at, list);
    if (TextLabel* label = at.object.Get<TextLabel>(); label && label->Enabled()) EmitText(*label, at, list, device);
  });
}

void UiDrawer::EmitImage(const UiImage& image, const UiVisit& at, DrawList& list) {
  Color tint = image.color;
  if (UiButton* button = at.object.Get<UiButton>()) tint = Times(tint, button->Tint());
  tint.a *= at.opacity;
  PixelRect rect = TopDown(at.frame.rect);
  if (tint.a <= 0 || rect.w <= 0 || rect.h <= 0) return;
  const Sprite* sprite = image.sprite.get();
  if (sprite && image.preserveAspect) rect = FitInside(rect, sprite->PixelSize());
  const glm::vec4 crop = sprite ? CoverCrop(image, *sprite, rect) : glm::vec4{0, 0, 1, 1};
  const float rasterScale = sprite ? ImageRasterScale(image, *sprite, rect.w, rect.h) : 1;

  FillPolygon(image.fillMethod, image.fillAmount, image.fillOrigin, image.fillClockwise, fill_);
  if (fill_.empty()) return;
  ++drawn_;
  if (image.fillMethod == FillMethod::Radial && image.fillAmount < 1) {
    vertices_.clear();
    indices_.clear();
    for (Vec2 p : fill_) vertices_.push_back({{rect.x + p.x * rect.w, rect.y + (1 - p.y) * rect.h}, {p.x, 1 - p.y}});
    for (uint32_t i = 1; i + 1 < vertices_.size(); ++i) indices_.insert(indices_.end(), {0u, i, i + 1});
    list.AddMesh(sprite, vertices_.data(), uint32_t(vertices_.size()), indices_.data(), uint32_t(indices_.size()),
                 tint, rasterScale);
    return;
  }
  // A box: the polygon's first and third points are its bottom-left and top-right corners.
  Vec2 lo = fill_[0], hi = fill_[2];
  DrawCommand& c = list.Add(sprite ? DrawKind::Picture : DrawKind::Solid);
  c.sprite = sprite;
  c.dst = {rect.x + lo.x * rect.w, rect.y + (1 - hi.y) * rect.h, (hi.x - lo.x) * rect.w, (hi.y - lo.y) * rect.h};
  c.src = {crop.x + lo.x * crop.z, crop.y + (1 - hi.y) * crop.w, (hi.x - lo.x) * crop.z, (hi.y - lo.y) * crop.w};
  c.tint = tint;
  c.rasterScale = rasterScale;
}

void UiDrawer::EmitText(TextLabel& label, const UiVisit& at, DrawList& list, RenderDevice& device) {
  PixelRect rect = TopDown(at.frame.rect);
  int wrapWidth = label.wrap ? std::max(1, ClampedTo<int>(std::round(rect.w))) : 0;
  const TextImage& image = label.Image(device, at.frame.scale.y, wrapWidth, {rect.w, rect.h});
  Color tint = label.color;
  tint.a *= at.opacity;
  if (!image.handle || tint.a <= 0) return;
  ++drawn_;
  int vertical = label.verticalAlignment == TextVerticalAlign::Top ? 0
                 : label.verticalAlignment == TextVerticalAlign::Middle ? 1 : 2;
  float w = float(image.width), h = float(image.height);
  DrawCommand& c = list.Add(DrawKind::Text);
  c.text = image.handle;
  // Whole pixels keep the glyphs as sharp as they were rendered.
  c.dst = {std::round(rect.x + AlignedOffset(rect.w, w, int(label.alignment))),
           std::round(rect.y + AlignedOffset(rect.h, h, vertical)), w, h};
  c.tint = tint;
}

}  // namespace eng
