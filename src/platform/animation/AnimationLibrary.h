#pragma once
// Controllers and clips by asset path (JSON files under assets/, path without
// extension). They are ordinary asset kinds, `Assets::Load<ControllerAsset>`
// and `Assets::Load<Clip>`, cached once in the asset store: later asks share
// the same data. Problems are written to the log with the file and the place;
// a file that cannot be used gives none, and is not read again until Clear.
// This class is the animation module's view of that store.
#include <memory>
#include <string>

#include "platform/animation/ClipReader.h"
#include "platform/animation/ControllerReader.h"

namespace eng {

// How one engine's clips find their sprite frames (see base/Service.h).
struct AnimationLibraryState {
  SpriteLoader spriteLoader;
  SpriteLoader defaultSpriteLoader;  // the engine's, loading pictures
};

class AnimationLibrary {
 public:
  static std::shared_ptr<const ControllerAsset> Controller(const std::string& path);
  static std::shared_ptr<const Clip> LoadClip(const std::string& path);

  // Makes clips and controllers loadable from the asset store.
  static void InstallLoaders();
  // Text that stands for the file at a path (generated data, tests); see Assets::Provide.
  static void Provide(const std::string& path, std::string text);
  // How clip frames find their sprites; by default the engine's picture
  // loader (see SetDefaultSpriteLoader). None restores it.
  static void SetSpriteLoader(SpriteLoader loader);
  // The loader used when none is set; the engine installs the one of its renderer.
  static void SetDefaultSpriteLoader(SpriteLoader loader);
  // Forgets loaded clips and controllers, and provided texts.
  static void Clear();
};

}  // namespace eng
