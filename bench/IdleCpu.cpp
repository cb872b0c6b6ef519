// A paused game must leave the processor idle: the example scene in a real
// window (software renderer), time scale 0, the frame loop running as the
// game runs it for five seconds; the figure is the process's processor time
// over the wall time (1.0 is one core busy).
#include <sys/resource.h>

#include <chrono>
#include <limits>
#include <cstdio>
#include <string>

#include "IdleCpuDisplay.h"
#include "Targets.h"
#include "platform/Engine.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioTypes.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/render/RenderTypes.h"
#include "platform/scene/SceneLoader.h"
#include "platform/time/Clock.h"
#include "platform/ui/UiTypes.h"

namespace {

constexpr double kPausedSeconds = 5;
// Not measured: printed as "nan ... over", never as a pass.
constexpr double kNotMeasured = std::numeric_limits<double>::quiet_NaN();

double ProcessorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double MeasureIdleCpu() {
  if (!bench::EnsureDisplay()) return kNotMeasured;
  eng::RegisterRenderTypes();
  eng::RegisterUiTypes();
  eng::RegisterAudioTypes();
  eng::Engine engine;  // the backend opens on it
  eng::SdlBackend backend;
  eng::BackendConfig config;
  config.softwareRenderer = true;
  if (!backend.Open(config)) return kNotMeasured;
  double result = kNotMeasured;
  {
    engine.AddSystem(&backend);
    std::string error;
    uint32_t scene = engine.GetWorld().CreateScene("Presentation");
    if (eng::SceneLoader::BuildAsset(engine.GetWorld(), "scenes/Presentation", scene, error)) {
      engine.GetWorld().SetActiveScene(scene);
      engine.RunFrame(1.0f / 60);  // the first frame makes every texture
      eng::Time::SetScale(0);      // paused
      using Clock = std::chrono::steady_clock;
      auto start = Clock::now(), last = start;
      double cpuStart = ProcessorSeconds();
      while (std::chrono::duration<double>(Clock::now() - start).count() < kPausedSeconds) {
        backend.HandleEvents();
        auto now = Clock::now();
        engine.RunFrame(std::chrono::duration<float>(now - last).count());
        last = now;
        backend.PaceFrame();
      }
      double wall = std::chrono::duration<double>(Clock::now() - start).count();
      result = (ProcessorSeconds() - cpuStart) / wall;
      std::printf("  idle-cpu: %d frames drawn, %d skipped as unchanged in %.1f s\n", backend.DrawnFrames(),
                  backend.SkippedFrames(), wall);
    } else {
      std::fprintf(stderr, "bench: idle-cpu: %s\n", error.c_str());
    }
    engine.RemoveSystem(&backend);
  }
  backend.Close();
  return result;
}

NL_TARGET_VALUE("idle-cpu", MeasureIdleCpu, 0.10);

}  // namespace
