// The game in a real window: the SDL backend takes part in every frame ahead
// of the session's own systems, frames are timed by the clock (at most 0.1 s,
// so a stall does not throw the game forward) unless --dt fixes them, and
// --screenshot saves the last frame of --frames N as PNG.
#include "app/WindowRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "app/GameSession.h"
#include "app/InputRecorder.h"
#include "app/RunLog.h"
#include "platform/backend/Backend.h"
#include "platform/device/Device.h"
#include "platform/ui/PointerRouter.h"

namespace app {

namespace {

constexpr float kLongestFrame = 0.1f;

// Seconds since the last call; the first frame counts as one display frame.
class FrameTimer {
 public:
  float Next() {
    auto now = std::chrono::steady_clock::now();
    float dt = started_ ? std::chrono::duration<float>(now - last_).count() : 1.0f / 60.0f;
    started_ = true;
    last_ = now;
    return std::min(dt, kLongestFrame);
  }

 private:
  std::chrono::steady_clock::time_point last_;
  bool started_ = false;
};

int Fail(const std::string& why) {
  std::fprintf(stderr, "ninelives: %s\n", why.c_str());
  return 2;
}

}  // namespace

int RunWindowed(const RunOptions& options) {
  RegisterAllTypes();
  RunLog log;
  log.Open(options.dataDir);

  auto backend = eng::CreateSdlBackend();
  GameSession session(options);
  session.onPointer = RouteScriptPointer;
  if (!session.Start(backend.get())) {
    backend->Close();
    return Fail(session.Error());
  }

  InputRecorder recorder;
  if (!options.record.empty()) {
    std::string error;
    if (!recorder.Open(options.record, error)) {
      session.Finish();
      backend->Close();
      return Fail(error);
    }
  }
  FrameTimer timer;
  bool shotSaved = true;
  while (!session.FramesDone() && !eng::Device::QuitRequested() && backend->HandleEvents()) {
    float dt = options.dt ? *options.dt : timer.Next();
    const int frame = session.FramesRun() + 1;
    recorder.BeginFrame(frame, dt);
    session.RunFrame(dt);
    recorder.FrameRan(frame);
    if (!options.screenshot.empty() && session.FramesDone()) shotSaved = backend->SaveScreenshot(options.screenshot);
    if (!session.FramesDone()) backend->PaceFrame();
  }
  const bool recorded = recorder.Close();
  if (!recorded) std::fprintf(stderr, "ninelives: the recording '%s' could not be written whole\n", options.record.c_str());
  const bool finished = session.Finish();
  log.NotePeakMemory();
  backend->Close();
  std::printf("ninelives: %s\n", session.Summary().c_str());
  if (!finished) std::fprintf(stderr, "ninelives: %s\n", session.FinishError().c_str());
  return shotSaved && finished && recorded ? 0 : 1;
}

}  // namespace app
