#include "platform/backend/sdl/SdlRenderDevice.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"

namespace eng {

namespace {

constexpr float kHeadroom = 1.25f;         // rasterise a little larger than asked: small zooms need nothing new
constexpr uint64_t kUnusedFrames = 600;    // about ten seconds at 60 frames a second
constexpr uint32_t kTextSlotBits = 16;

Uint8 Channel(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
SDL_Color ToSdl(const Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

void Tint(SDL_Texture* t, const Color& c) {
  SDL_SetTextureColorMod(t, Channel(c.r), Channel(c.g), Channel(c.b));
  SDL_SetTextureAlphaMod(t, Channel(c.a));
}

// A missing picture shows as a magenta and black checker board.
SDL_Surface* Checkerboard() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      SDL_Rect r{x * 8, y * 8, 8, 8};
      SDL_FillRect(s, &r, (x + y) % 2 ? 0xFF000000u : 0xFFFF00FFu);
    }
  return s;
}

}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0)
    maxTexture_ = std::min(info.max_texture_width, info.max_texture_height > 0 ? info.max_texture_height : 4096);
  if (maxTexture_ <= 0 || maxTexture_ > 8192) maxTexture_ = 8192;
  pictures_.reserve(256);
  texts_.reserve(64);
  vertices_.reserve(256);
}

SdlRenderDevice::~SdlRenderDevice() {
  DropTextures();
  pictures_.clear();
  for (Text& t : texts_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  texts_.clear();
}

// ---- pictures ----

bool SdlRenderDevice::Fits(const Picture& p, float scale) const {
  // Never drawn larger than rasterised (up to the cap), nor at less than half its size.
  if (!p.texture || !p.sprite->IsVector()) return p.texture != nullptr;
  scale = std::min(scale, RasterLimit(*p.sprite));
  return scale <= p.scale * 1.001f && scale >= p.scale * 0.5f;
}

float SdlRenderDevice::RasterLimit(const Sprite& s) const {
  // A picture drawn larger than the screen shows at most a screen of itself,
  // whatever size its file declares: it is rasterised no larger than that.
  int w = 0, h = 0;
  int side = maxTexture_;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0)
    side = std::min(side, int(std::ceil(float(std::max(w, h)) * kHeadroom)));
  const Vec2 px = s.PixelSize();
  const float largest = std::max(px.x, px.y);
  return largest > 0 ? float(side) / largest : 1;
}

SDL_Surface* SdlRenderDevice::PictureSurface(const Sprite& s, float scale, float& madeScale) const {
  madeScale = 1;
  if (s.IsPlaceholder()) return Checkerboard();
  if (!s.IsVector()) return IMG_Load(s.FilePath().c_str());
  Vec2 px = s.PixelSize();
  const float limit = RasterLimit(s);
  // The low bound gives way to the cap for pictures declared huge.
  madeScale = std::clamp(std::isfinite(scale) ? scale : limit, std::min(1.0f / 64, limit), limit);
  int w = std::max(1, int(std::ceil(px.x * madeScale))), h = std::max(1, int(std::ceil(px.y * madeScale)));
  SDL_RWops* file = SDL_RWFromFile(s.FilePath().c_str(), "rb");
  if (!file) return nullptr;
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(file, w, h);
  SDL_RWclose(file);
  return surface;
}

bool SdlRenderDevice::Rasterise(Picture& p, float scale) {
  float made = 1;
  SDL_Surface* surface = PictureSurface(*p.sprite, scale, made);
  if (!surface) {
    Log::Error("render: cannot draw the picture '" + p.sprite->Path() + "' (" + p.sprite->FilePath() +
               "): " + IMG_GetError());
    return false;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (!texture) {
    Log::Error("render: cannot make a texture for '" + p.sprite->Path() + "': " + SDL_GetError());
    return false;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  if (p.texture) SDL_DestroyTexture(p.texture);
  p.texture = texture;
  p.scale = made;
  ++rasters_;
  return true;
}

SdlRenderDevice::Picture* SdlRenderDevice::PictureFor(const Sprite& sprite, float rasterScale) {
  int& slot = sprite.TextureSlot();
  if (slot < 0 || slot >= int(pictures_.size()) || pictures_[size_t(slot)].sprite.get() != &sprite) {
    auto free = std::find_if(pictures_.begin(), pictures_.end(), [](const Picture& p) { return !p.sprite; });
    if (free == pictures_.end()) free = pictures_.insert(free, Picture());
    slot = int(free - pictures_.begin());
    free->sprite = sprite.shared_from_this();
  }
  Picture& p = pictures_[size_t(slot)];
  p.lastUsed = frame_;
  p.wanted = std::max(p.wanted, rasterScale);
  // A picture's first texture is made at once; a better-sized one after the frame.
  if (!p.texture && !Rasterise(p, rasterScale * kHeadroom)) return nullptr;
  return &p;
}

SDL_Texture* SdlRenderDevice::PictureTexture(const Sprite& sprite) const {
  int slot = sprite.TextureSlot();
  if (slot < 0 || slot >= int(pictures_.size()) || pictures_[size_t(slot)].sprite.get() != &sprite) return nullptr;
  return pictures_[size_t(slot)].texture;
}

int SdlRenderDevice::LargestRaster() const {
  int largest = 0;
  for (const Picture& p : pictures_) {
    int w = 0, h = 0;
    if (p.texture && SDL_QueryTexture(p.texture, nullptr, nullptr, &w, &h) == 0) largest = std::max({largest, w, h});
  }
  return largest;
}

int SdlRenderDevice::PictureCount() const {
  return int(std::count_if(pictures_.begin(), pictures_.end(), [](const Picture& p) { return p.texture; }));
}

bool SdlRenderDevice::EndFrame() {
  bool remade = false;
  for (Picture& p : pictures_) {
    if (!p.sprite) continue;
    if (frame_ - p.lastUsed > kUnusedFrames) {
      if (p.texture) SDL_DestroyTexture(p.texture);
      p = Picture();
      continue;
    }
    if (p.wanted > 0 && p.texture && !Fits(p, p.wanted)) remade = Rasterise(p, p.wanted * kHeadroom) || remade;
    p.wanted = 0;
  }
  ++frame_;
  return remade;
}

void SdlRenderDevice::DropTextures() {
  for (Picture& p : pictures_) {
    if (p.texture) SDL_DestroyTexture(p.texture);
    p.texture = nullptr;
  }
  for (Text& t : texts_) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    t = Text();
  }
}

// ---- texts ----

TextImage SdlRenderDevice::RenderText(const TextRequest& request) {
  SDL_Surface* surface = textRenderer_.Render(request);
  if (!surface) return {};
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  TextImage image{0, surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (!texture) {
    Log::Error(std::string("text: cannot make a texture: ") + SDL_GetError());
    return {};
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  auto free = std::find_if(texts_.begin(), texts_.end(), [](const Text& t) { return t.handle == 0; });
  if (free == texts_.end()) free = texts_.insert(free, Text());
  uint32_t slot = uint32_t(free - texts_.begin());
  free->handle = (nextTextGeneration_++ << kTextSlotBits) | slot;
  free->texture = texture;
  image.handle = free->handle;
  return image;
}

SDL_Texture* SdlRenderDevice::TextTexture(uint32_t handle) const {
  uint32_t slot = handle & ((1u << kTextSlotBits) - 1);
  if (handle == 0 || slot >= texts_.size() || texts_[slot].handle != handle) return nullptr;
  return texts_[slot].texture;
}

bool SdlRenderDevice::HasText(uint32_t handle) const { return TextTexture(handle) != nullptr; }

void SdlRenderDevice::ReleaseText(uint32_t handle) {
  uint32_t slot = handle & ((1u << kTextSlotBits) - 1);
  if (handle == 0 || slot >= texts_.size() || texts_[slot].handle != handle) return;
  if (texts_[slot].texture) SDL_DestroyTexture(texts_[slot].texture);
  texts_[slot] = Text();
}

// ---- drawing ----

void SdlRenderDevice::Render(const DrawList& list) {
  SDL_Color clear = ToSdl(list.clearColor);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
  SDL_RenderClear(renderer_);
  for (const DrawCommand& c : list.commands) {
    switch (c.kind) {
      case DrawKind::Picture: DrawPicture(c); break;
      case DrawKind::Text: DrawText(c); break;
      case DrawKind::Solid: DrawSolid(c); break;
      case DrawKind::Mesh: DrawMesh(c, list); break;
    }
  }
}

void SdlRenderDevice::DrawPicture(const DrawCommand& c) {
  if (!c.sprite) return DrawSolid(c);
  Picture* p = PictureFor(*c.sprite, c.rasterScale);
  if (!p) return;
  int tw = 0, th = 0;
  SDL_QueryTexture(p->texture, nullptr, nullptr, &tw, &th);
  bool whole = c.src.x == 0 && c.src.y == 0 && c.src.w == 1 && c.src.h == 1;
  SDL_Rect src{int(std::lround(c.src.x * tw)), int(std::lround(c.src.y * th)), int(std::lround(c.src.w * tw)),
               int(std::lround(c.src.h * th))};
  SDL_FRect dst{c.dst.x, c.dst.y, c.dst.w, c.dst.h};
  Tint(p->texture, c.tint);
  if (c.angle == 0 && c.flip == kFlipNone) {
    SDL_RenderCopyF(renderer_, p->texture, whole ? nullptr : &src, &dst);
    return;
  }
  SDL_FPoint center{c.center.x, c.center.y};
  int flip = (c.flip & kFlipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flip & kFlipY ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(renderer_, p->texture, whole ? nullptr : &src, &dst, c.angle, &center,
                    SDL_RendererFlip(flip));
}

void SdlRenderDevice::DrawText(const DrawCommand& c) {
  SDL_Texture* t = TextTexture(c.text);
  if (!t) return;
  SDL_FRect dst{c.dst.x, c.dst.y, c.dst.w, c.dst.h};
  Tint(t, c.tint);
  SDL_RenderCopyF(renderer_, t, nullptr, &dst);
}

void SdlRenderDevice::DrawSolid(const DrawCommand& c) {
  SDL_Color k = ToSdl(c.tint);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, k.r, k.g, k.b, k.a);
  SDL_FRect r{c.dst.x, c.dst.y, c.dst.w, c.dst.h};
  SDL_RenderFillRectF(renderer_, &r);
}

void SdlRenderDevice::DrawMesh(const DrawCommand& c, const DrawList& list) {
  SDL_Texture* texture = nullptr;
  if (c.sprite) {
    Picture* p = PictureFor(*c.sprite, c.rasterScale);
    if (!p) return;
    texture = p->texture;
    Tint(texture, Color::White());  // the vertices carry the tint
  }
  SDL_Color k = ToSdl(c.tint);
  vertices_.clear();
  for (uint32_t i = 0; i < c.vertexCount; ++i) {
    const MeshVertex& v = list.vertices[c.firstVertex + i];
    vertices_.push_back({{v.position.x, v.position.y}, k, {v.uv.x, v.uv.y}});
  }
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), int(vertices_.size()), list.indices.data() + c.firstIndex,
                     int(c.indexCount));
}

}  // namespace eng
