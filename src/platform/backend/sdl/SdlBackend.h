#pragma once
// The window backend: a resizable, high-density window titled with the
// product's name; an accelerated renderer with vsync (the software renderer
// when there is none); sound through SDL_mixer (silent, with one warning, when
// there is no sound device); keys, game controllers, mouse and touches fed to
// the engine; focus and background changes told to the game; F11 and
// Alt+Enter toggle fullscreen. A frame that would look like the last one is
// not drawn again, and frames are paced by vsync or a frame cap, so a still
// or paused screen leaves the processor idle.
#include <SDL.h>

#include "platform/audio/SilentAudioDevice.h"
#include "platform/backend/Backend.h"
#include "platform/backend/FrameDrawer.h"
#include "platform/backend/WindowPlacement.h"
#include "platform/backend/sdl/SdlAudioDevice.h"
#include "platform/backend/sdl/SdlInputFeed.h"
#include "platform/backend/sdl/SdlRenderDevice.h"
#include "platform/time/FramePacer.h"

namespace eng {

class SdlBackend : public Backend {
 public:
  ~SdlBackend() override;
  bool Open(const BackendConfig& config) override;
  bool HandleEvents() override;
  void PaceFrame() override;
  bool SaveScreenshot(const std::string& path) override;
  bool IsHeadless() const override { return false; }
  void Close() override;

  void PollInput() override;
  void Draw() override;

  // Frames drawn and frames skipped because nothing changed.
  int DrawnFrames() const { return drawn_; }
  int SkippedFrames() const { return skipped_; }
  const char* RendererName() const;
  SdlRenderDevice* Device() { return device_.get(); }
  SDL_Renderer* Renderer() { return renderer_; }
  const FrameDrawer& Frame() const { return frame_; }
  SDL_Window* Window() { return window_; }

 private:
  bool OpenWindow(const BackendConfig& config);
  bool OpenRenderer(const BackendConfig& config);
  void OpenSound();
  void SettleSound();
  void OpenSoundAtFirstInput(const SDL_Event& e);
  void AddControllerMappings();
  void HandleWindowEvent(const SDL_WindowEvent& w);
  void HandleAppEvent(Uint32 type);
  void ToggleFullscreen();
  bool IsFullscreen() const;
  WindowPlacement PlacementToOpen(const BackendConfig& config) const;
  void KeepPlacement();
  void RefreshScreenSize();
  void GuessInputDevice();
  void ResetTextures(const char* why);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderDevice> device_;
  SdlAudioDevice sound_;
  SilentAudioDevice silence_;
  SdlInputFeed input_;
  FrameDrawer frame_;
  int lifecycleToken_ = 0;
  double frameInterval_ = 1.0 / 60;
  FramePacer pacer_;
  int drawn_ = 0, skipped_ = 0;
  uint32_t scene_ = 0;  // the active scene when the last frame was drawn
  bool vsync_ = false;
  bool capped_ = false;     // a frame cap below the display's rate
  bool presented_ = false;  // this frame was presented
  bool redraw_ = true;
  bool hidden_ = false;
  bool hiddenIsBackground_ = false;
  bool quit_ = false;
  bool open_ = false;
  bool soundSettled_ = true;
  bool rememberPlacement_ = false;
  WindowPlacement placement_;
};

}  // namespace eng
