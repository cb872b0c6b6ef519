#include "platform/render/Sprite.h"

#include <SDL_image.h>

#include <cstdlib>
#include <regex>

#include "platform/assets/Assets.h"
#include "platform/base/Log.h"

namespace eng {

namespace {

constexpr const char* kKind = "sprite";

bool EndsWith(const std::string& s, const char* suffix) {
  size_t n = std::char_traits<char>::length(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// A length attribute in user units: a plain number or one in "px".
bool ParseLength(const std::string& value, float& out) {
  char* end = nullptr;
  float v = std::strtof(value.c_str(), &end);
  if (end == value.c_str() || v <= 0) return false;
  std::string unit(end);
  if (!unit.empty() && unit != "px") return false;
  out = v;
  return true;
}

std::string Attribute(const std::string& tag, const char* name) {
  std::regex pattern(std::string("[\\s]") + name + "\\s*=\\s*[\"']([^\"']*)[\"']");
  std::smatch m;
  return std::regex_search(tag, m, pattern) ? m[1].str() : std::string();
}

// Reads pivot and pixels per unit from NAME.sprite.json, if there is one.
void ReadSidecar(const std::string& imageFile, Vec2& pivot, float& pixelsPerUnit) {
  std::string file = imageFile.substr(0, imageFile.find_last_of('.')) + ".sprite.json";
  auto text = Assets::ReadFile(file);
  if (!text) return;
  auto j = nlohmann::json::parse(*text, nullptr, false, true);
  auto warn = [&](const std::string& what) { Log::Warning("render: " + file + ": " + what + "; using the default"); };
  if (j.is_discarded() || !j.is_object()) return warn("not a JSON object");
  if (j.contains("pivot")) {
    const auto& p = j["pivot"];
    if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number())
      pivot = {p[0].get<float>(), p[1].get<float>()};
    else
      warn("\"pivot\" must be [x, y] in 0..1 from the bottom left");
  }
  if (j.contains("pixelsPerUnit")) {
    const auto& u = j["pixelsPerUnit"];
    if (u.is_number() && u.get<float>() > 0)
      pixelsPerUnit = u.get<float>();
    else
      warn("\"pixelsPerUnit\" must be a positive number");
  }
}

bool ReadPictureSize(const std::string& file, bool vector, Vec2& size, std::string& error) {
  if (vector) {
    auto text = Assets::ReadFile(file);
    if (text && ReadSvgSize(*text, size)) return true;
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
    std::string file = Assets::Resolve(path, {".svg", ".png"});
    if (file.empty()) {
      error = "no picture '" + path + "' (.svg or .png) in " + Assets::Root();
      return nullptr;
    }
    auto s = std::make_shared<LoadedSprite>();
    s->path_ = path;
    s->file_ = file;
    s->vector_ = EndsWith(file, ".svg");
    if (!ReadPictureSize(file, s->vector_, s->pixelSize_, error)) return nullptr;
    ReadSidecar(file, s->pivot_, s->pixelsPerUnit_);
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

void Sprite::InstallLoader() {
  Assets::SetLoader(kKind, [](const std::string& path, std::string& error) -> std::shared_ptr<void> {
    return LoadedSprite::FromFile(path, error);
  });
}

std::shared_ptr<Sprite> Sprite::TryLoad(const std::string& path, std::string& error) {
  return Assets::TryLoad<Sprite>(kKind, path, error);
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

bool FieldCodec<SpriteRef>::Read(SpriteRef& v, const nlohmann::json& j, FieldContext& ctx, std::string& err) {
  if (j.is_null()) {
    v = nullptr;
    return true;
  }
  if (!j.is_string()) {
    err = std::string("expected ") + TypeName();
    return false;
  }
  const std::string path = j.get<std::string>();
  std::string why;
  void* found = ctx.ResolveAsset(kKind, path, why);
  if (found) {
    v = static_cast<Sprite*>(found)->shared_from_this();
    return true;
  }
  Log::Error("render: " + (why.empty() ? "no picture '" + path + "'" : why) + "; a placeholder is drawn instead");
  v = Sprite::Placeholder(path);
  return true;
}

}  // namespace eng
