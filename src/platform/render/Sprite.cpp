#include "platform/render/Sprite.h"

#include <SDL_image.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <optional>

#include "platform/assets/Assets.h"
#include "platform/assets/JsonFile.h"
#include "platform/base/Log.h"

namespace eng {

namespace {

// The files that can hold a picture, in the order they are looked for.
constexpr std::initializer_list<const char*> kPictureExtensions = {".svg", ".png"};

bool EndsWith(const std::string& s, const char* suffix) {
  size_t n = std::char_traits<char>::length(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// A length attribute in user units: a plain number or one in "px". An
// infinite or absurd length is read as it is, for the caller to refuse.
bool ParseLength(const std::string& value, float& out) {
  char* end = nullptr;
  float v = std::strtof(value.c_str(), &end);
  if (end == value.c_str() || v <= 0) return false;
  std::string unit(end);
  if (!unit.empty() && unit != "px") return false;
  out = v;
  return true;
}

// The value of name="..." (or '...') in a tag; scanned by hand, as a regular
// expression's recursion grows with the length of the value.
std::string Attribute(const std::string& tag, const char* name) {
  const size_t n = std::char_traits<char>::length(name);
  for (size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
    if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
    size_t i = at + n;
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
    const char quote = tag[i];
    size_t close = tag.find_first_of("\"'", i + 1);
    if (close == std::string::npos || tag[close] != quote) continue;
    return tag.substr(i + 1, close - i - 1);
  }
  return {};
}

// What a folder's defaults or a picture's sidecar says; what it leaves out
// comes from the folder above, and in the end from the built-in defaults.
struct SpriteSettings {
  static constexpr const char* kAssetKind = "sprite settings";
  std::optional<Vec2> pivot;
  std::optional<float> pixelsPerUnit;

  void ApplyTo(Vec2& toPivot, float& toPixelsPerUnit) const {
    if (pivot) toPivot = *pivot;
    if (pixelsPerUnit) toPixelsPerUnit = *pixelsPerUnit;
  }
};

constexpr const char* kFolderDefaults = "_defaults";
constexpr const char* kSidecar = ".sprite.json";

// Reads pivot and pixels per unit from a settings file, if there is one; a
// value it gets wrong is warned of and left to the defaults.
SpriteSettings ReadSettings(const std::string& file) {
  SpriteSettings settings;
  auto text = Assets::ReadFile(file);
  if (!text) return settings;
  auto warn = [&](const std::string& what) { Log::Warning("render: " + file + ": " + what + "; using the default"); };
  nlohmann::json j;
  std::string error;
  if (!ParseJsonFile(*text, file, j, error)) {
    Log::Warning("render: " + error + "; using the default");
    return settings;
  }
  if (!j.is_object()) {
    warn("not a JSON object");
    return settings;
  }
  if (j.contains("pivot")) {
    const auto& p = j["pivot"];
    Vec2 read;
    if (p.is_array() && p.size() == 2 && JsonFloat(p[0], read.x) && JsonFloat(p[1], read.y))
      settings.pivot = read;
    else
      warn("\"pivot\" must be [x, y] in 0..1 from the bottom left");
  }
  if (j.contains("pixelsPerUnit")) {
    const auto& u = j["pixelsPerUnit"];
    float read = 0;
    if (JsonFloat(u, read) && read > 0)
      settings.pixelsPerUnit = read;
    else
      warn("\"pixelsPerUnit\" must be a positive number");
  }
  return settings;
}

// A folder's defaults, read once per folder through the asset store (a folder
// without a defaults file has empty ones).
std::shared_ptr<SpriteSettings> LoadFolderDefaults(const std::string& folder, std::string&) {
  return std::make_shared<SpriteSettings>(
      ReadSettings(Assets::Root() + "/" + folder + "/" + kFolderDefaults + kSidecar));
}

// The folders' defaults from the outermost ("sprites") to the picture's own
// ("sprites/cat"), then the picture's sidecar ("sprites/cat/run_0.sprite.json").
void ReadPlacement(const std::string& path, const std::string& imageFile, Vec2& pivot, float& pixelsPerUnit) {
  for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    std::string error;
    if (auto defaults = Assets::TryLoad<SpriteSettings>(path.substr(0, slash), error))
      defaults->ApplyTo(pivot, pixelsPerUnit);
  }
  ReadSettings(imageFile.substr(0, imageFile.find_last_of('.')) + kSidecar).ApplyTo(pivot, pixelsPerUnit);
}

bool ReadPictureSize(const std::string& file, bool vector, Vec2& size, std::string& error) {
  if (vector) {
    auto text = Assets::ReadFile(file);
    if (text && ReadSvgSize(*text, size)) return CheckPictureSize(file, size, error);
  }
  // Pictures we cannot size by their header are decoded once.
  SDL_Surface* surface = IMG_Load(file.c_str());
  if (!surface) {
    error = "cannot read the picture " + file + ": " + IMG_GetError();
    return false;
  }
  size = {float(surface->w), float(surface->h)};
  SDL_FreeSurface(surface);
  return true;
}

class LoadedSprite : public Sprite {
 public:
  static std::shared_ptr<Sprite> FromFile(const std::string& path, std::string& error) {
    std::string file = Assets::Resolve(path, kPictureExtensions);
    if (file.empty()) {
      error = "no picture '" + path + "' (.svg or .png) in " + Assets::Root();
      return nullptr;
    }
    auto s = std::make_shared<LoadedSprite>();
    s->path_ = path;
    s->file_ = file;
    s->vector_ = EndsWith(file, ".svg");
    if (!ReadPictureSize(file, s->vector_, s->pixelSize_, error)) return nullptr;
    ReadPlacement(path, file, s->pivot_, s->pixelsPerUnit_);
    return s;
  }
  static std::shared_ptr<Sprite> Make(std::string path, std::string file, Vec2 size, Vec2 pivot, float ppu,
                                      bool placeholder) {
    auto s = std::make_shared<LoadedSprite>();
    s->path_ = std::move(path);
    s->file_ = std::move(file);
    s->vector_ = EndsWith(s->file_, ".svg");
    s->pixelSize_ = size;
    s->pivot_ = pivot;
    s->pixelsPerUnit_ = ppu > 0 ? ppu : 100;
    s->placeholder_ = placeholder;
    return s;
  }
};

}  // namespace

bool ReadSvgSize(const std::string& text, Vec2& size) {
  size_t start = text.find("<svg");
  if (start == std::string::npos) return false;
  size_t end = text.find('>', start);
  if (end == std::string::npos) return false;
  std::string tag = text.substr(start, end - start);
  float w = 0, h = 0;
  if (ParseLength(Attribute(tag, "width"), w) && ParseLength(Attribute(tag, "height"), h)) {
    size = {w, h};
    return true;
  }
  std::string box = Attribute(tag, "viewBox");
  float x, y;
  if (!box.empty() && std::sscanf(box.c_str(), "%f%*[ ,]%f%*[ ,]%f%*[ ,]%f", &x, &y, &w, &h) == 4 && w > 0 &&
      h > 0) {
    size = {w, h};
    return true;
  }
  return false;
}

bool CheckPictureSize(const std::string& file, Vec2 size, std::string& error) {
  // Written to refuse NaN as well.
  if (size.x > 0 && size.y > 0 && size.x <= kMaxPictureSide && size.y <= kMaxPictureSide) return true;
  char declared[96];
  std::snprintf(declared, sizeof declared, "%gx%g", double(size.x), double(size.y));
  error = "the picture " + file + " declares a size of " + declared + " pixels (above 0, at most " +
          std::to_string(int(kMaxPictureSide)) + " a side)";
  return false;
}

void Sprite::InstallLoader() {
  Assets::SetLoader<Sprite>(&LoadedSprite::FromFile, {kPictureExtensions.begin(), kPictureExtensions.end()});
  // No extensions: a folder's defaults are never a path a scene names.
  Assets::SetLoader<SpriteSettings>(&LoadFolderDefaults);
}

std::shared_ptr<Sprite> Sprite::TryLoad(const std::string& path, std::string& error) {
  return Assets::TryLoad<Sprite>(path, error);
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& path) {
  std::string error;
  auto sprite = TryLoad(path, error);
  if (!sprite) Log::Warning("render: " + error);
  return sprite;
}

std::shared_ptr<Sprite> Sprite::Placeholder(const std::string& path) {
  return LoadedSprite::Make(path, "", {100, 100}, {0.5f, 0.5f}, 100, true);
}

std::shared_ptr<Sprite> Sprite::Describe(std::string path, std::string file, Vec2 pixelSize, Vec2 pivot,
                                         float pixelsPerUnit) {
  return LoadedSprite::Make(std::move(path), std::move(file), pixelSize, pivot, pixelsPerUnit, false);
}

std::shared_ptr<Sprite> Sprite::Missing(const std::string& path, const std::string& why) {
  Log::Error("render: " + why + "; a placeholder is drawn instead");
  return Placeholder(path);
}

}  // namespace eng
