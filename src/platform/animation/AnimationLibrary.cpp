#include "platform/animation/AnimationLibrary.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/assets/Assets.h"
#include "platform/base/Log.h"
#include "platform/base/Service.h"

namespace eng {

namespace {

AnimationLibraryState& Lib() { return ServiceSlot<AnimationLibraryState>::Get("the animation library"); }

std::string FileOf(const std::string& path) { return path + ".json"; }

void Report(const std::vector<std::string>& errors) {
  for (const auto& e : errors) Log::Error("animation: " + e);
}

FrameValue LoadSprite(const std::string& path) {
  const SpriteLoader& loader = Lib().spriteLoader ? Lib().spriteLoader : Lib().defaultSpriteLoader;
  return loader ? loader(path) : FrameValue();
}

std::shared_ptr<const Clip> ClipAt(const std::string& path) { return AnimationLibrary::LoadClip(path); }

// A controller's file is an object with "layers"; a clip's an object with
// none but a clip's own keys. A file plainly of the other kind is named as
// such, instead of with a list of unknown keys.
bool IsOtherKind(std::string_view text, bool wantController) {
  nlohmann::json root = nlohmann::json::parse(text, nullptr, false, true);
  if (!root.is_object()) return false;
  if (!wantController) return root.contains("layers");
  if (root.contains("layers")) return false;
  for (const char* key : {"loop", "frameRate", "length", "frames", "framesPath", "tracks", "events"})
    if (root.contains(key)) return true;
  return false;
}

// Reports a reader's errors; the reason for the store is the first of them.
std::string Refused(const std::string& path, std::string_view text, bool wantController,
                    std::vector<std::string>& errors) {
  if (IsOtherKind(text, wantController)) {
    errors = {FileOf(path) + " is an animation " + (wantController ? "clip" : "controller") + ", not an animation " +
              (wantController ? "controller" : "clip")};
  }
  Report(errors);
  return errors.empty() ? "cannot use " + FileOf(path) : errors.front();
}

std::shared_ptr<Clip> ReadClip(const std::string& path, std::string& error) {
  std::optional<std::string> text = Assets::Text(path);
  if (!text) {
    error = Assets::WrongKind<Clip>(path);
    if (error.empty()) error = "no clip file '" + FileOf(path) + "'";
    Log::Error("animation: " + error);
    return nullptr;
  }
  std::vector<std::string> errors;
  std::shared_ptr<Clip> clip = ClipReader::Read(*text, path, FileOf(path), LoadSprite, errors);
  if (!clip) error = Refused(path, *text, false, errors);
  else Report(errors);
  return clip;
}

std::shared_ptr<ControllerAsset> ReadController(const std::string& path, std::string& error) {
  std::optional<std::string> text = Assets::Text(path);
  if (!text) {
    error = Assets::WrongKind<ControllerAsset>(path);
    if (error.empty()) error = "no controller file '" + FileOf(path) + "'";
    Log::Error("animation: " + error);
    return nullptr;
  }
  std::vector<std::string> errors;
  std::shared_ptr<ControllerAsset> asset = ControllerReader::Read(*text, path, FileOf(path), ClipAt, errors);
  if (!asset) error = Refused(path, *text, true, errors);
  else Report(errors);
  return asset;
}

}  // namespace

void AnimationLibrary::InstallLoaders() {
  // Both remember a file that failed: its problems are logged once, not at every object that names it.
  Assets::SetLoader<Clip>(&ReadClip, {".json"}, true);
  Assets::SetLoader<ControllerAsset>(&ReadController, {".json"}, true);
}

std::shared_ptr<const Clip> AnimationLibrary::LoadClip(const std::string& path) {
  std::string error;
  return Assets::TryLoad<Clip>(path, error);
}

std::shared_ptr<const ControllerAsset> AnimationLibrary::Controller(const std::string& path) {
  std::string error;
  return Assets::TryLoad<ControllerAsset>(path, error);
}

void AnimationLibrary::Provide(const std::string& path, std::string text) { Assets::Provide(path, std::move(text)); }

void AnimationLibrary::SetSpriteLoader(SpriteLoader loader) { Lib().spriteLoader = std::move(loader); }

void AnimationLibrary::SetDefaultSpriteLoader(SpriteLoader loader) {
  Lib().defaultSpriteLoader = std::move(loader);
}

void AnimationLibrary::Clear() {
  Assets::Forget<ControllerAsset>();
  Assets::Forget<Clip>();
  Assets::ClearProvided();
}

}  // namespace eng
