#pragma once
// Loads controllers and clips by asset path (JSON files under assets/, path
// without extension), once: later asks share the same data. Problems are
// written to the log with the file and the place; a file that cannot be used
// gives none, and is not read again until Clear.
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/animation/ClipReader.h"
#include "platform/animation/ControllerReader.h"

namespace eng {

// One engine's loaded controllers and clips (see base/Service.h).
struct AnimationLibraryState {
  std::unordered_map<std::string, std::shared_ptr<const ControllerAsset>> controllers;
  std::unordered_map<std::string, std::shared_ptr<const Clip>> clips;
  std::unordered_map<std::string, std::string> provided;
  SpriteLoader spriteLoader;
  SpriteLoader defaultSpriteLoader;  // the engine's, loading pictures
};

class AnimationLibrary {
 public:
  static std::shared_ptr<const ControllerAsset> Controller(const std::string& path);
  static std::shared_ptr<const Clip> LoadClip(const std::string& path);

  // Text that stands for the file at a path (generated data, tests).
  static void Provide(const std::string& path, std::string text);
  // How clip frames find their sprites; by default the engine's picture
  // loader (see SetDefaultSpriteLoader). None restores it.
  static void SetSpriteLoader(SpriteLoader loader);
  // The loader used when none is set; the engine installs the one of its renderer.
  static void SetDefaultSpriteLoader(SpriteLoader loader);
  // Forgets loaded data and provided texts.
  static void Clear();
};

}  // namespace eng
