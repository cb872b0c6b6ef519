#include "platform/ui/UiImage.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include "platform/scene/TypeRegistry.h"

namespace eng {

namespace {

void Box(float x0, float y0, float x1, float y1, std::vector<Vec2>& out) {
  out.insert(out.end(), {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

// The point where a ray from the centre at an angle (radians, counter-clockwise
// from +x) leaves the unit square.
Vec2 EdgePoint(float angle) {
  Vec2 d(std::cos(angle), std::sin(angle));
  float t = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
  return Vec2(0.5f) + d * t;
}

void RadialFill(float amount, int origin, bool clockwise, std::vector<Vec2>& out) {
  // Origins 0..3 start at the bottom, right, top and left edges' middles.
  static constexpr float kStart[4] = {-0.5f, 0.0f, 0.5f, 1.0f};  // in half turns
  float start = kStart[std::clamp(origin, 0, 3)] * glm::pi<float>();
  float sweep = amount * glm::two_pi<float>();
  float a0 = clockwise ? start - sweep : start;  // sweep counter-clockwise from a0
  out.push_back({0.5f, 0.5f});
  out.push_back(EdgePoint(a0));
  // The square's corners lie at odd multiples of a quarter turn's half.
  const float eighth = glm::quarter_pi<float>();
  float k = std::floor((a0 - eighth) / (2 * eighth)) + 1;
  for (float corner = eighth + k * 2 * eighth; corner < a0 + sweep; corner += 2 * eighth)
    if (corner > a0) out.push_back(EdgePoint(corner));
  out.push_back(EdgePoint(a0 + sweep));
}

}  // namespace

void FillPolygon(FillMethod method, float amount, int origin, bool clockwise, std::vector<Vec2>& out) {
  out.clear();
  float a = std::clamp(amount, 0.0f, 1.0f);
  if (method == FillMethod::None) a = 1;
  if (a <= 0) return;
  switch (method) {
    case FillMethod::None:
      Box(0, 0, 1, 1, out);
      break;
    case FillMethod::Horizontal:
      origin == 1 ? Box(1 - a, 0, 1, 1, out) : Box(0, 0, a, 1, out);
      break;
    case FillMethod::Vertical:
      origin == 1 ? Box(0, 1 - a, 1, 1, out) : Box(0, 0, 1, a, out);
      break;
    case FillMethod::Radial:
      if (a >= 1) Box(0, 0, 1, 1, out);
      else RadialFill(a, origin, clockwise, out);
      break;
  }
}

void UiImage::Bind(TypeBuilder<UiImage>& type) {
  NL_FIELD(type, sprite);
  NL_FIELD(type, color);
  NL_FIELD(type, fillMethod);
  NL_FIELD(type, fillAmount);
  NL_FIELD(type, fillOrigin);
  NL_FIELD(type, fillClockwise);
  NL_FIELD(type, preserveAspect);
  NL_FIELD(type, coverAspect);
  NL_FIELD(type, raycastTarget);
  NL_ANIMATABLE(type, sprite);
  NL_ANIMATABLE(type, color);
  type.Animatable("alpha", [](UiImage& i) -> float& { return i.color.a; });
  NL_ANIMATABLE(type, fillAmount);
}

}  // namespace eng
