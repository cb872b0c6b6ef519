#pragma once
// Draws a frame's list with SDL's renderer. Pictures become textures on first
// use; an SVG is rasterised at the size the screen shows it and again when
// that size changes much (a zoom, a resized window, another display), never
// more than once a frame per picture. Textures unused for a while are freed
// when a scene starts, never during one: a picture that comes back in a level
// (the next dog, the next caught bird) shows without being rasterised again.
// The pictures a frame shows first are rasterised together on a few threads,
// through the cache of rasterised pictures kept between runs (RasterCache);
// so are those of a scene built in the background, before it shows.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/backend/sdl/RasterCache.h"
#include "platform/backend/sdl/SdlTextRenderer.h"
#include "platform/render/RasterScale.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Sprite.h"

namespace eng {

class SdlRenderDevice : public RenderDevice {
 public:
  explicit SdlRenderDevice(SDL_Renderer* renderer);
  ~SdlRenderDevice() override;

  TextImage RenderText(const TextRequest& request) override;
  TextImage MeasureText(const TextRequest& request) override;
  void ReleaseText(uint32_t handle) override;
  bool HasText(uint32_t handle) const override;
  void Render(const DrawList& list) override;  // clears and draws; the backend presents
  void PreparePictures(const std::vector<PictureNeed>& needs) override;
  int PreparedCount() const override { return prepared_; }

  // After the frame: pictures shown much larger or smaller than their
  // texture are rasterised again (true when one was: the frame should be
  // drawn again with it).
  bool EndFrame();
  // Frees the textures unused for a while (called as a scene starts).
  void ForgetUnused();
  // Every texture is made again on its next use (lost targets or device).
  void DropTextures();
  int PictureCount() const;
  int RasterCount() const override { return rasters_; }
  int LargestRaster() const override;
  // The textures behind a drawn picture or a rendered text (nullptr when none).
  SDL_Texture* PictureTexture(const Sprite& sprite) const;
  SDL_Texture* TextTexture(uint32_t handle) const;

 private:
  struct Picture {
    std::shared_ptr<const Sprite> sprite;
    SDL_Texture* texture = nullptr;
    // Software drawing: the picture mirrored (across x, y, both), made at its
    // first such draw, so that a flip is a plain copy (see DrawPicture).
    SDL_Texture* mirrored[3] = {nullptr, nullptr, nullptr};
    float scale = 0;   // texture pixels per picture pixel
    float wanted = 0;  // the largest scale asked for this frame
    uint64_t lastUsed = 0;
    uint64_t failedFrame = 0;  // tried and failed in this frame: not again before the next
  };
  struct Text {
    uint32_t handle = 0;
    SDL_Texture* texture = nullptr;
  };

  struct Job {
    int slot = -1;
    float scale = 0;
    SDL_Surface* surface = nullptr;
    float made = 1;
    std::string error;
  };

  int SlotFor(const Sprite& sprite);
  Picture* PictureFor(const Sprite& sprite, float rasterScale);
  void RasteriseFirstShown(const DrawList& list);
  void AddJob(int slot, float scale);
  void RasteriseJobs();  // the jobs queued, a few on threads at a time
  void NoteOutputSize();
  void RasteriseJob(Job& job);
  bool Rasterise(Picture& p, float scale);
  bool Upload(Picture& p, SDL_Surface* surface, float made, const std::string& why);
  // Thread-safe: the first pictures of a frame are made on several threads.
  SDL_Surface* PictureSurface(const Sprite& sprite, float scale, float& madeScale);
  void DrawPicture(const DrawCommand& c);
  SDL_Texture* Mirrored(Picture& p, uint8_t flip);
  static void DropMirrored(Picture& p);
  // A copy of part of a texture (nullptr: all of it) to a rect of the screen.
  void Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst);
  void DrawText(const DrawCommand& c);
  void DrawSolid(const DrawCommand& c);
  void DrawMesh(const DrawCommand& c, const DrawList& list);
  bool DrawQuadsAsCopies(const DrawCommand& c, const DrawList& list, SDL_Texture* texture);
  bool Fits(const Picture& p, float scale) const;
  static float FirstScale(const Sprite& sprite, float scale);
  // The largest raster side: a screen's size or the texture cap, and the
  // largest scale of a picture by it. Thread-safe: they read the side noted
  // when the frame began.
  int RasterSide() const;
  float RasterLimit(const Sprite& sprite) const;

  SDL_Renderer* renderer_;
  SdlTextRenderer textRenderer_;
  RasterCache cache_;
  std::vector<Job> firstShown_;
  std::vector<Picture> pictures_;
  std::vector<Text> texts_;
  std::vector<SDL_Vertex> vertices_;
  uint32_t nextTextGeneration_ = 1;
  uint64_t frame_ = 1;
  int maxTexture_ = 4096;
  int rasterSide_ = 0;  // the largest raster side for this frame's screen
  int outputWidth_ = 0, outputHeight_ = 0;  // this frame's screen in pixels
  bool software_ = false;  // SDL's software renderer draws
  int rasters_ = 0;
  int prepared_ = 0;  // of rasters_, made ahead by PreparePictures
};

}  // namespace eng
