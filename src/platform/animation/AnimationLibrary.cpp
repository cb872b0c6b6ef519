#include "platform/animation/AnimationLibrary.h"

#include <optional>
#include <unordered_map>

#include "platform/assets/Assets.h"
#include "platform/base/Log.h"
#include "platform/base/Service.h"

namespace eng {

namespace {

AnimationLibraryState& Lib() { return ServiceSlot<AnimationLibraryState>::Get("the animation library"); }

std::string FileOf(const std::string& path) { return path + ".json"; }

std::optional<std::string> TextOf(const std::string& path) {
  auto it = Lib().provided.find(path);
  if (it != Lib().provided.end()) return it->second;
  return Assets::Text(path);
}

void Report(const std::vector<std::string>& errors) {
  for (const auto& e : errors) Log::Error("animation: " + e);
}

FrameValue LoadSprite(const std::string& path) {
  const SpriteLoader& loader = Lib().spriteLoader ? Lib().spriteLoader : Lib().defaultSpriteLoader;
  return loader ? loader(path) : FrameValue();
}

}  // namespace

std::shared_ptr<const Clip> AnimationLibrary::LoadClip(const std::string& path) {
  auto& clips = Lib().clips;
  if (auto it = clips.find(path); it != clips.end()) return it->second;
  std::shared_ptr<const Clip> clip;
  if (auto text = TextOf(path)) {
    std::vector<std::string> errors;
    clip = ClipReader::Read(*text, path, FileOf(path), LoadSprite, errors);
    Report(errors);
  } else {
    Log::Error("animation: no clip file '" + FileOf(path) + "'");
  }
  clips[path] = clip;
  return clip;
}

std::shared_ptr<const ControllerAsset> AnimationLibrary::Controller(const std::string& path) {
  auto& controllers = Lib().controllers;
  if (auto it = controllers.find(path); it != controllers.end()) return it->second;
  std::shared_ptr<const ControllerAsset> asset;
  if (auto text = TextOf(path)) {
    std::vector<std::string> errors;
    asset = ControllerReader::Read(*text, path, FileOf(path), LoadClip, errors);
    Report(errors);
  } else {
    Log::Error("animation: no controller file '" + FileOf(path) + "'");
  }
  controllers[path] = asset;
  return asset;
}

void AnimationLibrary::Provide(const std::string& path, std::string text) {
  Lib().provided[path] = std::move(text);
  Lib().controllers.erase(path);
  Lib().clips.erase(path);
}

void AnimationLibrary::SetSpriteLoader(SpriteLoader loader) { Lib().spriteLoader = std::move(loader); }

void AnimationLibrary::SetDefaultSpriteLoader(SpriteLoader loader) {
  Lib().defaultSpriteLoader = std::move(loader);
}

void AnimationLibrary::Clear() {
  Lib().controllers.clear();
  Lib().clips.clear();
  Lib().provided.clear();
}

}  // namespace eng
