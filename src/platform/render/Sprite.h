#pragma once
// A picture loaded from an SVG or PNG asset, with its pivot (0..1, from the
// bottom left) and pixels per unit. Sizes are known with and without a window.
#include <memory>
#include <string>

#include "platform/base/Math.h"

namespace eng {

class Sprite {
 public:
  const std::string& Path() const { return path_; }
  Vec2 PixelSize() const { return pixelSize_; }        // at the picture's own size
  Vec2 Pivot() const { return pivot_; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  Vec2 WorldSize() const { return pixelSize_ / pixelsPerUnit_; }
  // Loads "sprites/..." by path without extension; nullptr (and a log line) when missing.
  static std::shared_ptr<Sprite> Load(const std::string& path);

 protected:
  std::string path_;
  Vec2 pixelSize_{0, 0};
  Vec2 pivot_{0.5f, 0.5f};
  float pixelsPerUnit_ = 100;
};

using SpriteRef = std::shared_ptr<Sprite>;

}  // namespace eng
