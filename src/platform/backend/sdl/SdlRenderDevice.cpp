#include "platform/backend/sdl/SdlRenderDevice.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <system_error>
#include <thread>

#include "platform/base/Log.h"
#include "platform/base/StartupTimes.h"
#include "platform/render/RasterScale.h"

namespace eng {

namespace {

constexpr uint64_t kUnusedFrames = 600;    // about ten seconds at 60 frames a second
// The low 16 bits of a text handle are its slot, and the bits above them its generation.
constexpr uint32_t kTextSlotBits = 16;
constexpr size_t kRasterThreads = 4;       // pictures rasterised at once: more gains little and holds more pixels

// Values outside 0 to 1 are clamped first, then rounded: 0.5 gives 128 and 1.2 gives 255.
Uint8 Channel(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
SDL_Color ToSdl(const Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// The tint stays on the texture, which all draws of that picture share, so it has to be set again
// before each draw.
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
      // Eight by eight squares of 8 pixels fill the 64 by 64 surface; an even x + y is magenta, so
      // the top left corner is too.
      SDL_Rect r{x * 8, y * 8, 8, 8};
      SDL_FillRect(s, &r, (x + y) % 2 ? 0xFF000000u : 0xFFFF00FFu);
    }
  return s;
}

}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  if (info.max_texture_width > 0)
    maxTexture_ = std::min(info.max_texture_width, info.max_texture_height > 0 ? info.max_texture_height : 4096);
  if (maxTexture_ <= 0 || maxTexture_ > 8192) maxTexture_ = 8192;
  // Pictures in the renderer's first format with alpha: uploaded as they
  // are, and drawn by the quick blitters of the software renderer.
  Uint32 format = SDL_PIXELFORMAT_ARGB8888;
  for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
    Uint32 f = info.texture_formats[i];
    if (SDL_BYTESPERPIXEL(f) == 4 && SDL_ISPIXELFORMAT_ALPHA(f)) {
      format = f;
      break;
    }
  }
  cache_.SetPixelFormat(format);
  pictures_.reserve(256);
  texts_.reserve(64);
  vertices_.reserve(256);
}

// Textures belong to the renderer, so it must outlive this device, which does not destroy it.
SdlRenderDevice::~SdlRenderDevice() {
  DropTextures();
  pictures_.clear();
  for (Text& t : texts_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  texts_.clear();
}

// ---- pictures ----

float SdlRenderDevice::FirstScale(const Sprite& sprite, float scale) { return RasterScale::First(sprite, scale); }

bool SdlRenderDevice::Fits(const Picture& p, float scale) const {
  if (!p.texture) return false;
  return RasterScale::Fits(*p.sprite, p.scale, scale, RasterSide());
}

// A picture drawn larger than the screen shows at most a screen of itself,
// whatever size its file declares: it is rasterised no larger than that.
int SdlRenderDevice::RasterSide() const { return rasterSide_ > 0 ? std::min(rasterSide_, maxTexture_) : maxTexture_; }

float SdlRenderDevice::RasterLimit(const Sprite& s) const { return RasterScale::Limit(s, RasterSide()); }

// The caller owns the surface, which is nullptr on failure. Placeholders and bitmaps ignore the
// scale asked for and report 1.
SDL_Surface* SdlRenderDevice::PictureSurface(const Sprite& s, float scale, float& madeScale) {
  madeScale = 1;
  if (s.IsPlaceholder()) return Checkerboard();
  if (!s.IsVector()) return IMG_Load(s.FilePath().c_str());
  Vec2 px = s.PixelSize();
  const float limit = RasterLimit(s);
  // The low bound gives way to the cap for pictures declared huge.
  madeScale = std::clamp(std::isfinite(scale) ? scale : limit, std::min(1.0f / 64, limit), limit);
  // Rounded up and at least one pixel, so a very thin picture still gets a valid size.
  int w = std::max(1, int(std::ceil(px.x * madeScale))), h = std::max(1, int(std::ceil(px.y * madeScale)));
  return cache_.Rasterise(s.FilePath(), w, h);
}

bool SdlRenderDevice::Rasterise(Picture& p, float scale) {
  StartupTimes::Scope timing(StartupTimes::Pictures);
  float made = 1;
  SDL_Surface* surface = PictureSurface(*p.sprite, scale, made);
  return Upload(p, surface, made, surface ? "" : IMG_GetError());
}

bool SdlRenderDevice::Upload(Picture& p, SDL_Surface* surface, float made, const std::string& why) {
  if (std::string warning = cache_.TakeWarning(); !warning.empty()) Log::Warning(warning);
  if (!surface) {
    Log::Error("render: cannot draw the picture '" + p.sprite->Path() + "' (" + p.sprite->FilePath() + "): " + why);
    p.failedFrame = frame_;
    return false;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  // The texture holds the pixels now: no copy of the picture is kept.
  SDL_FreeSurface(surface);
  if (!texture) {
    Log::Error("render: cannot make a texture for '" + p.sprite->Path() + "': " + SDL_GetError());
    return false;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // SDL's software renderer scales a blended picture smoothly only through two
  // temporary surfaces per copy; pictures are rasterised near the size they are
  // drawn, so there the nearest texel serves.
  if (software_) SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  if (p.texture) SDL_DestroyTexture(p.texture);
  DropMirrored(p);
  p.texture = texture;
  p.scale = made;
  ++rasters_;
  return true;
}

int SdlRenderDevice::SlotFor(const Sprite& sprite) {
  int& slot = sprite.TextureSlot();
  // The remembered slot may have been freed and given to another sprite since, so the sprite's
  // address is compared as well.
  if (slot < 0 || slot >= int(pictures_.size()) || pictures_[size_t(slot)].sprite.get() != &sprite) {
    auto free = std::find_if(pictures_.begin(), pictures_.end(), [](const Picture& p) { return !p.sprite; });
    // Growing the vector moves its elements, so a Picture pointer or reference must not be kept
    // across a call that may add a slot.
    if (free == pictures_.end()) free = pictures_.insert(free, Picture());
    slot = int(free - pictures_.begin());
    // Holding the sprite keeps its address from being reused while the slot is taken. The sprite
    // must already be owned by a shared_ptr.
    free->sprite = sprite.shared_from_this();
  }
  return slot;
}

// The pictures a frame shows for the first time (all of them, on the first
// frame of a scene) are rasterised a few at a time on several threads; the
// textures are made here, each batch's pixels freed before the next.
void SdlRenderDevice::RasteriseFirstShown(const DrawList& list) {
  firstShown_.clear();
  for (const DrawCommand& c : list.commands) {
    if ((c.kind != DrawKind::Picture && c.kind != DrawKind::Mesh) || !c.sprite || !c.sprite->IsVector()) continue;
    int slot = SlotFor(*c.sprite);
    if (!pictures_[size_t(slot)].texture) AddJob(slot, c.rasterScale);
  }
  if (firstShown_.size() >= 2) RasteriseJobs();  // else drawing makes the one texture
}

// A scene built in the background shows its pictures without making any:
// each is rasterised here, behind the loading screen, unless its texture
// already serves the largest size it is drawn at.
void SdlRenderDevice::PreparePictures(const std::vector<PictureNeed>& needs) {
  NoteOutputSize();
  firstShown_.clear();
  for (const PictureNeed& need : needs) {
    if (!need.sprite || !need.sprite->IsVector()) continue;
    const int slot = SlotFor(*need.sprite);
    Picture& p = pictures_[size_t(slot)];
    p.lastUsed = frame_;  // kept when the scene starts
    if (!p.texture || !Fits(p, need.rasterScale)) AddJob(slot, need.rasterScale);
  }
  prepared_ += int(firstShown_.size());
  RasteriseJobs();
}

void SdlRenderDevice::AddJob(int slot, float scale) {
  auto job = std::find_if(firstShown_.begin(), firstShown_.end(), [&](const Job& j) { return j.slot == slot; });
  if (job == firstShown_.end()) firstShown_.push_back({slot, scale, nullptr, 1, {}});
  else job->scale = std::max(job->scale, scale);
}

void SdlRenderDevice::RasteriseJobs() {
  const size_t threads = std::min<size_t>(kRasterThreads, std::max(1u, std::thread::hardware_concurrency()));
  StartupTimes::Scope timing(StartupTimes::Pictures);
  for (size_t first = 0; first < firstShown_.size(); first += threads) {
    const size_t end = std::min(firstShown_.size(), first + threads);
    std::vector<std::thread> workers;
    for (size_t i = first + 1; i < end; ++i) {
      try {
        workers.emplace_back([this, i] { RasteriseJob(firstShown_[i]); });
      } catch (const std::system_error&) {
        RasteriseJob(firstShown_[i]);  // no thread to be had: here, then
      }
    }
    RasteriseJob(firstShown_[first]);
    for (std::thread& t : workers) t.join();
    for (size_t i = first; i < end; ++i) {
      Job& j = firstShown_[i];
      Upload(pictures_[size_t(j.slot)], j.surface, j.made, j.error);
      j.surface = nullptr;
    }
  }
  firstShown_.clear();
}

// Writes only to its own job and only reads pictures_, which lets the jobs of a batch run side by
// side.
void SdlRenderDevice::RasteriseJob(Job& job) {
  const Sprite& sprite = *pictures_[size_t(job.slot)].sprite;
  job.surface = PictureSurface(sprite, FirstScale(sprite, job.scale), job.made);
  if (!job.surface) job.error = IMG_GetError();  // the error is the thread's own
}

SdlRenderDevice::Picture* SdlRenderDevice::PictureFor(const Sprite& sprite, float rasterScale) {
  Picture& p = pictures_[size_t(SlotFor(sprite))];
  p.lastUsed = frame_;
  // Collects the largest scale of the frame for EndFrame. If the first use asks for 1 and a later
  // one for 3, this frame stretches the smaller texture.
  p.wanted = std::max(p.wanted, rasterScale);
  // A picture's first texture is made at once; a better-sized one after the frame.
  if (!p.texture && (p.failedFrame == frame_ || !Rasterise(p, FirstScale(sprite, rasterScale)))) return nullptr;
  return &p;
}

// Only looks: it adds no slot and does not count as a use, so it does not keep a texture from
// being freed.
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

// Counts textures, not slots, which may be empty or hold a picture that failed.
int SdlRenderDevice::PictureCount() const {
  return int(std::count_if(pictures_.begin(), pictures_.end(), [](const Picture& p) { return p.texture; }));
}

bool SdlRenderDevice::EndFrame() {
  bool remade = false;
  for (Picture& p : pictures_) {
    if (!p.sprite) continue;
    if (p.wanted > 0 && p.texture && !Fits(p, p.wanted)) remade = Rasterise(p, RasterScale::Remade(p.scale, p.wanted)) || remade;
    p.wanted = 0;
  }
  ++frame_;
  return remade;
}

void SdlRenderDevice::ForgetUnused() {
  for (Picture& p : pictures_) {
    if (!p.sprite || frame_ - p.lastUsed <= kUnusedFrames) continue;
    if (p.texture) SDL_DestroyTexture(p.texture);
    DropMirrored(p);
    p = Picture();
  }
}

void SdlRenderDevice::DropTextures() {
  for (Picture& p : pictures_) {
    if (p.texture) SDL_DestroyTexture(p.texture);
    p.texture = nullptr;
    DropMirrored(p);
  }
  for (Text& t : texts_) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    t = Text();
  }
}

// ---- texts ----

TextImage SdlRenderDevice::MeasureText(const TextRequest& request) {
  const auto [width, height] = textRenderer_.Size(request);
  return {0, width, height};
}

TextImage SdlRenderDevice::RenderText(const TextRequest& request) {
  StartupTimes::Scope timing(StartupTimes::Fonts);
  SDL_Surface* surface = textRenderer_.Render(request);
  if (!surface) return {};
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  // The size is read before the surface is freed.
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
  // Generation 3 in slot 2 gives 196610. When the slot is reused with generation 4 the handle is
  // 262146, so the old one no longer matches.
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
  // Zero and outdated handles are ignored, so a text dropped by DropTextures can still be
  // released.
  if (handle == 0 || slot >= texts_.size() || texts_[slot].handle != handle) return;
  if (texts_[slot].texture) SDL_DestroyTexture(texts_[slot].texture);
  texts_[slot] = Text();
}

// ---- drawing ----

void SdlRenderDevice::NoteOutputSize() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
  rasterSide_ = int(std::ceil(float(std::max(w, h)) * RasterScale::kHeadroom));
  outputWidth_ = w;
  outputHeight_ = h;
}

void SdlRenderDevice::Render(const DrawList& list) {
  SDL_Color clear = ToSdl(list.clearColor);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
  SDL_RenderClear(renderer_);
  NoteOutputSize();
  RasteriseFirstShown(list);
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
  SDL_Texture* texture = p->texture;
  // SDL's software renderer flips through temporary surfaces each time:
  // there a flipped picture is a copy of the picture mirrored once.
  if (c.angle == 0 && c.flip != kFlipNone && software_) {
    texture = Mirrored(*p, c.flip);
    if (c.flip & kFlipX) src.x = tw - src.x - src.w;
    if (c.flip & kFlipY) src.y = th - src.y - src.h;
  }
  if (texture && (texture != p->texture || (c.angle == 0 && c.flip == kFlipNone))) {
    Tint(texture, c.tint);
    return Copy(texture, whole ? nullptr : &src, dst);
  }
  Tint(p->texture, c.tint);
  SDL_FPoint center{c.center.x, c.center.y};
  int flip = (c.flip & kFlipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flip & kFlipY ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(renderer_, p->texture, whole ? nullptr : &src, &dst, c.angle, &center,
                    SDL_RendererFlip(flip));
}

// The picture mirrored, drawn once into a texture of its own by the
// renderer (nullptr when it cannot be made: the flip is drawn as it comes).
SDL_Texture* SdlRenderDevice::Mirrored(Picture& p, uint8_t flip) {
  SDL_Texture*& mirrored = p.mirrored[flip - 1];
  if (mirrored) return mirrored;
  int w = 0, h = 0;
  Uint32 format = 0;
  SDL_QueryTexture(p.texture, &format, nullptr, &w, &h);
  mirrored = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!mirrored) return nullptr;
  SDL_Texture* screen = SDL_GetRenderTarget(renderer_);
  SDL_Rect clip;
  SDL_RenderGetClipRect(renderer_, &clip);
  const bool clipped = SDL_RenderIsClipEnabled(renderer_);
  SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_NONE);  // the pixels as they are, alpha too
  Tint(p.texture, Color::White());
  const int sdlFlip = (flip & kFlipX ? SDL_FLIP_HORIZONTAL : 0) | (flip & kFlipY ? SDL_FLIP_VERTICAL : 0);
  const bool drawn = SDL_SetRenderTarget(renderer_, mirrored) == 0 &&
                     SDL_RenderCopyEx(renderer_, p.texture, nullptr, nullptr, 0, nullptr, SDL_RendererFlip(sdlFlip)) == 0;
  SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
  SDL_SetRenderTarget(renderer_, screen);
  if (clipped) SDL_RenderSetClipRect(renderer_, &clip);
  if (!drawn) {
    SDL_DestroyTexture(mirrored);
    mirrored = nullptr;
    return nullptr;
  }
  SDL_SetTextureBlendMode(mirrored, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(mirrored, SDL_ScaleModeNearest);
  return mirrored;
}

void SdlRenderDevice::DropMirrored(Picture& p) {
  for (SDL_Texture*& t : p.mirrored) {
    if (t) SDL_DestroyTexture(t);
    t = nullptr;
  }
}

// SDL's software renderer scales a copy that crosses the screen's edge into a
// temporary surface first: such a copy is cut to the screen here, the part of
// the texture taken in proportion (to the nearest texel at the cut). The rect
// is the one that renderer draws: its float rect cut to whole pixels.
void SdlRenderDevice::Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst) {
  SDL_Rect from{0, 0, 0, 0};
  if (src) from = *src;
  else if (software_) SDL_QueryTexture(texture, nullptr, nullptr, &from.w, &from.h);
  const SDL_Rect to{int(dst.x), int(dst.y), int(dst.w), int(dst.h)};
  const bool scaled = from.w != to.w || from.h != to.h;
  const bool crosses = to.x < 0 || to.y < 0 || to.x + to.w > outputWidth_ || to.y + to.h > outputHeight_;
  if (!software_ || !scaled || !crosses || to.w <= 0 || to.h <= 0 || from.w <= 0 || from.h <= 0 ||
      outputWidth_ <= 0) {
    SDL_RenderCopyF(renderer_, texture, src, &dst);
    return;
  }
  const int x0 = std::max(to.x, 0), y0 = std::max(to.y, 0);
  const int x1 = std::min(to.x + to.w, outputWidth_), y1 = std::min(to.y + to.h, outputHeight_);
  if (x1 <= x0 || y1 <= y0) return;  // off the screen
  auto texel = [](int first, int size, int along, int length) {
    return first + int(std::lround(double(along) * double(size) / double(length)));
  };
  const int u0 = texel(from.x, from.w, x0 - to.x, to.w), u1 = texel(from.x, from.w, x1 - to.x, to.w);
  const int v0 = texel(from.y, from.h, y0 - to.y, to.h), v1 = texel(from.y, from.h, y1 - to.y, to.h);
  if (u1 <= u0 || v1 <= v0) return;
  const SDL_Rect part{u0, v0, u1 - u0, v1 - v0};
  const SDL_FRect onScreen{float(x0), float(y0), float(x1 - x0), float(y1 - y0)};
  SDL_RenderCopyF(renderer_, texture, &part, &onScreen);
}

void SdlRenderDevice::DrawText(const DrawCommand& c) {
  SDL_Texture* t = TextTexture(c.text);
  if (!t) return;
  SDL_FRect dst{c.dst.x, c.dst.y, c.dst.w, c.dst.h};
  // Texts are rendered in white, so the tint becomes their colour.
  Tint(t, c.tint);
  SDL_RenderCopyF(renderer_, t, nullptr, &dst);
}

void SdlRenderDevice::DrawSolid(const DrawCommand& c) {
  SDL_Color k = ToSdl(c.tint);
  // SDL would otherwise ignore the alpha of a filled rectangle.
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
    if (DrawQuadsAsCopies(c, list, texture)) return;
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

// A repeating picture is a row of upright quads, each a part of the texture
// the right way round: copies of those parts draw the same, and the software
// renderer copies rects many times quicker than it fills textured triangles.
// False (nothing drawn) for any other mesh.
bool SdlRenderDevice::DrawQuadsAsCopies(const DrawCommand& c, const DrawList& list, SDL_Texture* texture) {
  constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  if (c.vertexCount % 4 != 0 || c.indexCount != c.vertexCount / 4 * 6) return false;
  const MeshVertex* v = list.vertices.data() + c.firstVertex;
  const int* index = list.indices.data() + c.firstIndex;  // from the mesh's first vertex
  for (uint32_t q = 0; q < c.vertexCount / 4; ++q) {
    const MeshVertex* a = v + q * 4;
    for (uint32_t k = 0; k < 6; ++k)
      if (index[q * 6 + k] != int(q * 4) + kQuad[k]) return false;
    const bool upright = a[0].position.y == a[1].position.y && a[1].position.x == a[2].position.x &&
                         a[2].position.y == a[3].position.y && a[3].position.x == a[0].position.x &&
                         a[0].uv.y == a[1].uv.y && a[1].uv.x == a[2].uv.x && a[2].uv.y == a[3].uv.y &&
                         a[3].uv.x == a[0].uv.x;
    // The way round: u grows with x and v with y.
    const bool unmirrored = (a[1].position.x - a[0].position.x) * (a[1].uv.x - a[0].uv.x) >= 0 &&
                            (a[3].position.y - a[0].position.y) * (a[3].uv.y - a[0].uv.y) >= 0;
    if (!upright || !unmirrored) return false;
  }
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  Tint(texture, c.tint);
  for (uint32_t q = 0; q < c.vertexCount / 4; ++q) {
    const MeshVertex* a = v + q * 4;
    const float u0 = std::min(a[0].uv.x, a[2].uv.x), u1 = std::max(a[0].uv.x, a[2].uv.x);
    const float v0 = std::min(a[0].uv.y, a[2].uv.y), v1 = std::max(a[0].uv.y, a[2].uv.y);
    const SDL_Rect src{int(std::lround(u0 * float(tw))), int(std::lround(v0 * float(th))),
                       int(std::lround((u1 - u0) * float(tw))), int(std::lround((v1 - v0) * float(th)))};
    const float x0 = std::min(a[0].position.x, a[2].position.x), x1 = std::max(a[0].position.x, a[2].position.x);
    const float y0 = std::min(a[0].position.y, a[2].position.y), y1 = std::max(a[0].position.y, a[2].position.y);
    const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    if (src.w > 0 && src.h > 0) Copy(texture, &src, dst);
  }
  return true;
}

}  // namespace eng
