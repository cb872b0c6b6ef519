/*
 * Decides how large a vector picture is rasterised and whether an existing raster still serves.
 */
#include "platform/render/RasterScale.h"

#include <algorithm>

namespace eng {

namespace {
constexpr float kLargePixels = 512 * 512;
}  // namespace

float RasterScale::First(const Sprite& sprite, float scale) {
  Vec2 px = sprite.PixelSize() * scale;
  return px.x * px.y > kLargePixels ? scale : scale * kHeadroom;
}

float RasterScale::Limit(const Sprite& sprite, int side) {
  const Vec2 px = sprite.PixelSize();
  const float largest = std::max(px.x, px.y);
  return largest > 0 ? float(side) / largest : 1;
}

bool RasterScale::Fits(const Sprite& sprite, float made, float wanted, int side) {
  if (!sprite.IsVector()) return true;
  // Capping first lets a raster made at the limit serve larger requests too; uncapped, they would
  // never fit.
  wanted = std::min(wanted, Limit(sprite, side));
  return wanted <= made * 1.001f && wanted >= made * 0.5f;
}

}  // namespace eng
