// The game in a real window: the SDL backend takes part in every frame ahead
// of the session's own systems, frames are timed by the clock (at most 0.1 s,
// so a stall does not throw the game forward) unless --dt fixes them, and
// --screenshot saves the last frame of --frames N as PNG (and the input
// script's "screenshot" lines the frames they name). The loop is a step
// function, so that the browser can drive it.
#include "app/WindowRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/InputRecorder.h"
#include "app/RunLog.h"
#include "platform/backend/Backend.h"
#include "platform/backend/FrameLoop.h"
#include "platform/base/Log.h"
#include "platform/device/Device.h"
#include "platform/storage/Persistence.h"
#include "platform/storage/Settings.h"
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

// How long each frame's work took (events, the game, drawing; not the wait
// for the next frame): its median and 99th percentile go to the log at the
// end, for bug reports and for the benchmarks. Room for ten minutes of frames
// is made once, so a steady frame allocates nothing.
class FrameWork {
 public:
  FrameWork() { ms_.reserve(36000); }
  void Add(std::chrono::steady_clock::duration took) {
    if (ms_.size() < ms_.capacity()) ms_.push_back(std::chrono::duration<float, std::milli>(took).count());
  }
  std::string Summary() {
    if (ms_.empty()) return "window: no frame ran";
    std::sort(ms_.begin(), ms_.end());
    auto at = [this](double q) { return ms_[std::min(ms_.size() - 1, size_t(q * double(ms_.size())))]; };
    char line[128];
    std::snprintf(line, sizeof line, "window: %zu frames; a frame's work took p50 %.2f ms, p99 %.2f ms", ms_.size(),
                  double(at(0.5)), double(at(0.99)));
    return line;
  }

 private:
  std::vector<float> ms_;
};

int Fail(const std::string& why) {
  std::fprintf(stderr, "ninelives: %s\n", why.c_str());
  return 2;
}

}  // namespace

// The run as a step function (platform/backend/FrameLoop.h). It starts at
// its first step, once the data folder's stored contents are there (in the
// browser they load from the page's storage first).
class WindowLoop : public eng::FrameLoop {
 public:
  explicit WindowLoop(const RunOptions& options) : options_(options) {}
  void StorageLoaded() { loaded_ = true; }
  bool Step() override;
  void Pace() override {
    if (backend_) backend_->PaceFrame();
  }
  int Finish() override;

 private:
  bool Start();

  RunOptions options_;
  RunLog log_;
  std::unique_ptr<eng::Backend> backend_;
  std::unique_ptr<GameSession> session_;  // goes before the backend it closes
  InputRecorder recorder_;
  FrameTimer timer_;
  FrameWork work_;
  bool loaded_ = false;
  bool started_ = false;
  bool shotSaved_ = true;
  int status_ = 0;  // of a run that could not start
};

bool WindowLoop::Start() {
  log_.Open(options_.dataDir);
  backend_ = eng::CreateSdlBackend();
  session_ = std::make_unique<GameSession>(options_);
  session_->onPointer = RouteScriptPointer;
  if (!session_->Start(backend_.get())) {
    backend_->Close();
    status_ = Fail(session_->Error());
    return false;
  }
  if (!options_.record.empty()) {
    std::string error;
    if (!recorder_.Open(options_.record, error)) {
      session_->Finish();
      backend_->Close();
      status_ = Fail(error);
      return false;
    }
  }
  started_ = true;
  return true;
}

bool WindowLoop::Step() {
  if (!started_) {
    if (!loaded_) return true;  // the stored data is still on its way
    if (!Start()) return false;
  }
  const auto began = std::chrono::steady_clock::now();
  if (session_->FramesDone() || eng::Device::QuitRequested() || !backend_->HandleEvents()) return false;
  float dt = options_.dt ? *options_.dt : timer_.Next();
  const int frame = session_->FramesRun() + 1;
  recorder_.BeginFrame(frame, dt);
  session_->RunFrame(dt);
  recorder_.FrameRan(frame);
  for (const std::string& file : session_->Script().ScreenshotsAt(frame))
    shotSaved_ = backend_->SaveScreenshot(file) && shotSaved_;
  if (!options_.screenshot.empty() && session_->FramesDone()) shotSaved_ = backend_->SaveScreenshot(options_.screenshot);
  work_.Add(std::chrono::steady_clock::now() - began);
  return !session_->FramesDone();
}

int WindowLoop::Finish() {
  if (!started_) return status_;
  const bool recorded = recorder_.Close();
  if (!recorded) std::fprintf(stderr, "ninelives: the recording '%s' could not be written whole\n", options_.record.c_str());
  const bool finished = session_->Finish();
  eng::Log::Info(work_.Summary());  // after the trace: the run's records stay those of a replay
  log_.NotePeakMemory();
  backend_->Close();
  std::printf("ninelives: %s\n", session_->Summary().c_str());
  if (!finished) std::fprintf(stderr, "ninelives: %s\n", session_->FinishError().c_str());
  return shotSaved_ && finished && recorded ? 0 : 1;
}

int RunWindowed(const RunOptions& options) {
  RegisterAllTypes();
  auto loop = std::make_unique<WindowLoop>(options);
  WindowLoop* steps = loop.get();
  const std::string folder = options.dataDir.empty() ? eng::Settings::UserFolder() : options.dataDir;
  if (folder.empty()) steps->StorageLoaded();
  else eng::Persistence::Mount(folder, [steps] { steps->StorageLoaded(); });
  return eng::FrameLoop::Run(std::move(loop));
}

}  // namespace app
