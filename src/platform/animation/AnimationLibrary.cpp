#include "platform/animation/AnimationLibrary.h"

#include <optional>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/assets/Assets.h"
#include "platform/assets/JsonFile.h"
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
  nlohmann::json root;
  std::string unparsed;  // the reader has said why
  if (!ParseJsonFile(text, "", root, unparsed) || !root.is_object()) return false;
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

// Reads a clip or a controller file with its reader (text, path, file, errors -> asset).
template <class T, class Read>
std::shared_ptr<T> ReadAnimationFile(const std::string& path, std::string& error, Read read) {
  constexpr bool kController = std::is_same_v<T, ControllerAsset>;
  std::optional<std::string> text = Assets::Text(path);
  if (!text) {
    error = Assets::WrongKind<T>(path);
    if (error.empty()) error = std::string("no ") + (kController ? "controller" : "clip") + " file '" + FileOf(path) + "'";
    Log::Error("animation: " + error);
    return nullptr;
  }
  std::vector<std::string> errors;
  std::shared_ptr<T> asset = read(*text, path, FileOf(path), errors);
  if (!asset) error = Refused(path, *text, kController, errors);
  else Report(errors);
  return asset;
}

std::shared_ptr<Clip> ReadClip(const std::string& path, std::string& error) {
  return ReadAnimationFile<Clip>(path, error, [](std::string_view text, const std::string& at, const std::string& file,
                                                 std::vector<std::string>& errors) {
    return ClipReader::Read(text, at, file, LoadSprite, errors);
  });
}

std::shared_ptr<ControllerAsset> ReadController(const std::string& path, std::string& error) {
  return ReadAnimationFile<ControllerAsset>(
      path, error, [](std::string_view text, const std::string& at, const std::string& file,
                      std::vector<std::string>& errors) { return ControllerReader::Read(text, at, file, ClipAt, errors); });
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
