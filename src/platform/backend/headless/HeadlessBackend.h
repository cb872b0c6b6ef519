#pragma once
// The backend without a window: nothing is drawn or played, every call is
// recorded. The frame still builds its draw list (unless the config turns
// that off for a run no one watches), routes pointers to the UI and delivers
// app events, so tests and headless runs see the same game.
#include "platform/audio/SilentAudioDevice.h"
#include "platform/backend/Backend.h"
#include "platform/backend/FrameDrawer.h"
#include "platform/backend/headless/RecordingRenderDevice.h"

namespace eng {

class HeadlessBackend : public Backend {
 public:
  ~HeadlessBackend() override;
  bool Open(const BackendConfig& config) override;
  bool HandleEvents() override;
  void PaceFrame() override {}
  bool SaveScreenshot(const std::string& path) override;
  bool IsHeadless() const override { return true; }
  void Close() override;

  void PollInput() override;
  void Draw() override;

  RecordingRenderDevice& Drawing() { return drawing_; }
  SilentAudioDevice& Sound() { return sound_; }
  const FrameDrawer& Frame() const { return frame_; }
  void RequestQuit() { quit_ = true; }

 private:
  RecordingRenderDevice drawing_;
  SilentAudioDevice sound_;
  FrameDrawer frame_;
  int lifecycleToken_ = 0;
  bool open_ = false;
  bool drawFrames_ = true;
  bool quit_ = false;
};

}  // namespace eng
