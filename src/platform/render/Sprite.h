#pragma once
// A picture loaded from an SVG or PNG asset, with its pivot (0..1, from the
// bottom left) and pixels per unit. Sizes are known with and without a window.
//
// Where a picture's pivot lies and how many pixels make a unit: the centre
// and 100, unless a folder's "_defaults.sprite.json" (in "sprites/cat/" for
// every picture below it) or the picture's own sidecar beside it
// ("sprites/cat/run_0.sprite.json") says otherwise, each as
// {"pivot": [x, y], "pixelsPerUnit": n} with either key left out to keep what
// the folder above gives. So a sidecar is only for a picture that differs
// from its folder. SVG pictures are rasterised by the backend at the size the
// screen needs.
#include <memory>
#include <string>

#include "platform/base/Math.h"
#include "platform/scene/AssetField.h"

namespace eng {

class Sprite : public std::enable_shared_from_this<Sprite> {
 public:
  static constexpr const char* kAssetKind = "sprite";
  // Scene data names a sprite by its asset path ("sprites/hud/button") or null.
  static constexpr const char* kFieldTypeName = "a sprite path such as \"sprites/hud/button\", or null";
  // A path with no picture behind it logs an error and draws a placeholder.
  static std::shared_ptr<Sprite> Missing(const std::string& path, const std::string& why);
  const std::string& Path() const { return path_; }
  const std::string& FilePath() const { return file_; }  // the file it was read from
  Vec2 PixelSize() const { return pixelSize_; }        // at the picture's own size
  Vec2 Pivot() const { return pivot_; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  Vec2 WorldSize() const { return pixelSize_ / pixelsPerUnit_; }
  bool IsVector() const { return vector_; }            // SVG: sharp at every size
  bool IsPlaceholder() const { return placeholder_; }  // stands in for a missing picture
  // Loads "sprites/..." by path without extension; nullptr (and a log line) when missing.
  static std::shared_ptr<Sprite> Load(const std::string& path);
  // The same without the log line; the reason goes to error.
  static std::shared_ptr<Sprite> TryLoad(const std::string& path, std::string& error);
  // A visible stand-in for a picture that could not be loaded.
  static std::shared_ptr<Sprite> Placeholder(const std::string& path);
  // A sprite described in code (pictures made by tools and tests).
  static std::shared_ptr<Sprite> Describe(std::string path, std::string file, Vec2 pixelSize,
                                          Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);
  // Makes Sprite::Load available through the asset cache under the kind "sprite".
  static void InstallLoader();

  // Where the drawing backend keeps this picture's texture; -1 until drawn.
  int& TextureSlot() const { return textureSlot_; }

 protected:
  std::string path_;
  std::string file_;
  Vec2 pixelSize_{0, 0};
  Vec2 pivot_{0.5f, 0.5f};
  float pixelsPerUnit_ = 100;
  bool vector_ = false;
  bool placeholder_ = false;
  mutable int textureSlot_ = -1;
};

using SpriteRef = std::shared_ptr<Sprite>;

// The size an SVG document declares on its root element (width and height in
// pixels, else its viewBox); false when it declares none we can read.
bool ReadSvgSize(const std::string& text, Vec2& size);

// The largest side a picture may declare; pictures are rasterised at the size
// they are drawn, so this only refuses sizes no real picture has.
inline constexpr float kMaxPictureSide = 1e6f;
// False with an error naming the file when a declared size is not finite,
// not above 0 or beyond kMaxPictureSide.
bool CheckPictureSize(const std::string& file, Vec2 size, std::string& error);

}  // namespace eng
