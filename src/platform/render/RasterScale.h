#pragma once
// The sizes vector pictures are rasterised at, one rule for every drawing
// backend: a picture is rasterised a little larger than first asked, so that
// small zooms need nothing new (large pictures, where the extra pixels would
// cost megabytes, at the size asked); it is drawn at most at the size
// rasterised (up to a cap of a screen's size) and at least at half of it, and
// made again outside that.
#include "platform/render/Sprite.h"

namespace eng {

// A picture a scene will show, at the largest scale it is drawn
// (screen pixels per picture pixel).
struct PictureNeed {
  const Sprite* sprite = nullptr;
  float rasterScale = 1;
};

class RasterScale {
 public:
  static constexpr float kHeadroom = 1.25f;
  // The scale a picture is first rasterised at when drawn at `scale`.
  static float First(const Sprite& sprite, float scale);
  // The largest scale: the picture's larger side as large as `side` pixels
  // (a screen's size, or the largest texture).
  static float Limit(const Sprite& sprite, int side);
  // A picture rasterised at `made` serves a draw at `wanted`.
  static bool Fits(const Sprite& sprite, float made, float wanted, int side);
  // The scale it is made again at when it does not.
  static float Remade(float made, float wanted) { return wanted > made ? wanted * kHeadroom : wanted; }
};

}  // namespace eng
