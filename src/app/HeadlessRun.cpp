#include "app/HeadlessRun.h"

#include <csignal>
#include <memory>
#include <cstdio>

#include "app/GameSession.h"
#include "app/RunLog.h"
#include "platform/device/Device.h"
#include "platform/backend/Backend.h"

namespace app {

namespace {
volatile std::sig_atomic_t g_stop = 0;
void AskToStop(int) { g_stop = 1; }
}  // namespace

int RunHeadless(const RunOptions& options) {
  // The headless backend draws nothing but builds each frame's draw list and
  // routes pointers, so the game runs as it does in the window.
  RunLog log;
  log.Open(options.dataDir);
  std::unique_ptr<eng::Backend> backend = eng::CreateHeadlessBackend();
  GameSession session(options);
  if (!session.Start(backend.get())) {
    std::fprintf(stderr, "ninelives: %s\n", session.Error().c_str());
    backend->Close();
    return 2;
  }
  // Without --frames the run goes on until it is interrupted, then ends cleanly.
  g_stop = 0;
  auto oldInt = std::signal(SIGINT, AskToStop);
  auto oldTerm = std::signal(SIGTERM, AskToStop);
  if (!options.frames && !options.autoplay) std::fprintf(stderr, "ninelives: running until interrupted\n");
  const float dt = options.dt.value_or(kHeadlessFrameTime);
  eng::Device::ClearQuit();
  while (!session.FramesDone() && !session.AutoplayOver() && !g_stop && !eng::Device::QuitRequested())
    session.RunFrame(session.NextFrameTime(dt));
  std::signal(SIGINT, oldInt);
  std::signal(SIGTERM, oldTerm);
  const bool finished = session.Finish();
  // After the trace is closed: the same run gives the same trace.
  log.NotePeakMemory();
  std::printf("ninelives: %s\n", session.Summary().c_str());
  backend->Close();
  if (!finished) {
    std::fprintf(stderr, "ninelives: %s\n", session.FinishError().c_str());
    return 1;
  }
  return 0;
}

}  // namespace app
