// The game in a real window (under Xvfb when there is no display), each
// figure against a bare SDL program doing the least the same job needs:
//   window-present-p99   the street with the bot, on real time and paced as
//                        the game paces it (software renderer): the interval
//                        between presents at the 99th percentile, in display
//                        intervals (p50 and the count over 1.5 quoted beside).
//   menu-idle-cpu        the start screen left alone (the default, accelerated
//                        renderer), once its opening movement is over, for
//                        10 s: processor time over wall time, against a bare
//                        window that presented once and answers its events at
//                        the display's pace.
//   window-draw-street   processor time of a street frame in the window (the
//                        game's frame and its drawing, software renderer)
//                        against bare SDL calls drawing the same frame's
//                        pictures at the same places with the same renderer
//                        (a repeating picture's pieces as copies of rects).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <numeric>
#include <string>
#include <type_traits>
#include <vector>

#include "BareFrame.h"
#include "IdleCpuDisplay.h"
#include "Targets.h"
#include "app/GameSession.h"
#include "bot/AutoPlayer.h"
#include "platform/backend/sdl/SdlBackend.h"

namespace {

constexpr double kNotMeasured = std::numeric_limits<double>::quiet_NaN();
constexpr float kFrame = 1.0f / 60;
constexpr int kRounds = 3;  // each figure and its baseline, alternated; medians
// The start screen's opening movement (the cat's breaths) is over well within this.
constexpr double kMenuSettleSeconds = 7;

using Clock = std::chrono::steady_clock;

double ProcessorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

double Median(std::vector<double> v) {
  if (v.empty()) return kNotMeasured;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Chooses the renderer of the windows opened while it lives.
class RendererChoice {
 public:
  explicit RendererChoice(bool software) {
    if (const char* was = std::getenv("SDL_RENDER_DRIVER")) before_ = was;
    if (software) setenv("SDL_RENDER_DRIVER", "software", 1);
    else unsetenv("SDL_RENDER_DRIVER");
  }
  ~RendererChoice() {
    if (before_.empty()) unsetenv("SDL_RENDER_DRIVER");
    else setenv("SDL_RENDER_DRIVER", before_.c_str(), 1);
  }

 private:
  std::string before_;
};

// `ninelives --scene NAME` in a window, in this process, on a fresh data folder.
class WindowGame {
 public:
  WindowGame(const char* scene, bool bot) {
    dir_ = std::filesystem::temp_directory_path() / ("nl-bench-window-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    app::RegisterAllTypes();
    app::RunOptions options;
    options.scene = scene;
    options.seed = 3;
    options.dataDir = dir_.string();
    options.sizeGiven = true;
    options.ads.never = true;
    if (bot) options.autoplay = bot::AutoPlayer::kDefaultReaction;
    session_ = std::make_unique<app::GameSession>(options);
    ok = session_->Start(&backend);
    if (!ok) std::fprintf(stderr, "bench: the scene %s did not start: %s\n", scene, session_->Error().c_str());
  }
  ~WindowGame() {
    session_.reset();  // closes the backend
    std::filesystem::remove_all(dir_);
  }
  // Frames as the window run loops them: events, the frame on real time, the
  // pace; `each` after every frame (one that returns false stops the run).
  template <class EachFrame>
  void RunFor(double seconds, EachFrame&& each) {
    auto start = Clock::now(), last = start;
    while (Seconds(start) < seconds) {
      backend.HandleEvents();
      auto now = Clock::now();
      session_->RunFrame(std::min(0.1f, std::chrono::duration<float>(now - last).count()));
      last = now;
      if constexpr (std::is_same_v<decltype(each()), bool>) {
        if (!each()) return;
      } else {
        each();
      }
      backend.PaceFrame();
    }
  }
  bool RunIsOver() const { return session_->AutoplayOver(); }
  void RunFixed(int frames) {
    for (int i = 0; i < frames; ++i) session_->RunFrame(kFrame);
  }

  eng::SdlBackend backend;
  bool ok = false;

 private:
  std::filesystem::path dir_;
  std::unique_ptr<app::GameSession> session_;
};

double DisplayInterval(SDL_Window* window) {
  SDL_DisplayMode mode;
  int refresh = window && SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) == 0 ? mode.refresh_rate : 0;
  return 1.0 / (refresh > 0 ? refresh : 60);
}

// ---- window-present-p99 ----

// The intervals between the street's presents while the bot's run lasts, for
// up to `seconds`; a run the bot loses ends early (its game-over screen rests).
void StreetPresentIntervals(double seconds, std::vector<double>& intervals, double& display) {
  WindowGame game("Street", true);
  if (!game.ok) return;
  display = DisplayInterval(game.backend.Window());
  game.RunFor(4, [] {});  // the countdown and the first pictures
  int drawn = game.backend.DrawnFrames();
  auto last = Clock::now();
  bool first = true;  // from the warm-up's last present: not counted
  game.RunFor(seconds, [&] {
    if (game.RunIsOver()) return false;
    if (game.backend.DrawnFrames() == drawn) return true;
    drawn = game.backend.DrawnFrames();
    auto now = Clock::now();
    if (!first) intervals.push_back(std::chrono::duration<double>(now - last).count());
    first = false;
    last = now;
    return true;
  });
}

double MeasureWindowPresentP99() {
  if (!bench::EnsureDisplay()) return kNotMeasured;
  RendererChoice software(true);
  constexpr double kSeconds = 10;
  std::vector<double> intervals;
  intervals.reserve(1024);
  double display = 1.0 / 60, counted = 0;
  // Runs again where the bot lost, until 10 s of running street are counted.
  for (int run = 0; run < 4 && counted < kSeconds; ++run) {
    StreetPresentIntervals(kSeconds - counted, intervals, display);
    counted = std::accumulate(intervals.begin(), intervals.end(), 0.0);
  }
  if (intervals.size() < 2) return kNotMeasured;
  std::sort(intervals.begin(), intervals.end());
  auto at = [&](double q) { return intervals[std::min(intervals.size() - 1, size_t(q * double(intervals.size())))]; };
  const long over = std::count_if(intervals.begin(), intervals.end(), [&](double i) { return i > 1.5 * display; });
  std::printf("  window-present-p99: %zu presents of the street in %.1f s; p50 %.2f, p99 %.2f display intervals "
              "(%.1f ms each); %ld over 1.5\n",
              intervals.size(), counted, at(0.5) / display, at(0.99) / display, display * 1000, over);
  return at(0.99) / display;
}

// ---- menu-idle-cpu ----

// The start screen opened and left alone: its cat breathes a few breaths,
// then the screen rests. `restedAfter` is when it last presented (the breath's
// end), `presents` what it presented while measured.
double MenuCpu(double seconds, int& presents, double& restedAfter) {
  WindowGame game("StartScreen", false);
  if (!game.ok) return kNotMeasured;
  const auto opened = Clock::now();
  auto lastPresent = opened;
  int drawn = game.backend.DrawnFrames();
  game.RunFor(kMenuSettleSeconds, [&] {
    if (game.backend.DrawnFrames() != drawn) lastPresent = Clock::now();
    drawn = game.backend.DrawnFrames();
  });
  restedAfter = std::chrono::duration<double>(lastPresent - opened).count();
  const double cpu = ProcessorSeconds();
  const auto start = Clock::now();
  game.RunFor(seconds, [] {});
  presents = game.backend.DrawnFrames() - drawn;
  return (ProcessorSeconds() - cpu) / Seconds(start);
}

// A window that presented once and then only answers its events at the display's pace.
double BareIdleCpu(double seconds) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return kNotMeasured;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  double result = kNotMeasured;
  if (renderer) {
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    const Uint32 interval = Uint32(DisplayInterval(window) * 1000);
    const double cpu = ProcessorSeconds();
    const auto start = Clock::now();
    SDL_Event e;
    while (Seconds(start) < seconds) {
      while (SDL_PollEvent(&e)) {
      }
      SDL_Delay(interval);
    }
    result = (ProcessorSeconds() - cpu) / Seconds(start);
    SDL_DestroyRenderer(renderer);
  }
  if (window) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return result;
}

double MeasureMenuIdleCpu() {
  if (!bench::EnsureDisplay()) return kNotMeasured;
  RendererChoice accelerated(false);
  std::vector<double> ours, bare, rested;
  int presents = 0;
  for (int i = 0; i < kRounds; ++i) {
    double restedAfter = 0;
    bare.push_back(BareIdleCpu(10.0 / kRounds));
    ours.push_back(MenuCpu(10.0 / kRounds, presents, restedAfter));
    rested.push_back(restedAfter);
  }
  const double o = Median(ours), b = Median(bare);
  std::printf("  menu-idle-cpu: the start screen %.4f cores at rest (%d presents in the last %.1f s; it last "
              "presented %.1f s after opening), a bare idle window %.4f; medians of %d\n",
              o, presents, 10.0 / kRounds, Median(rested), b, kRounds);
  // A bare window's figure is a few thousandths of a core: a floor keeps one tick of the clock from judging.
  return o / std::max(b, 0.002);
}

// ---- window-draw-street ----

// The street in a window, warm, with the bot playing: each iteration one
// frame of the game with its drawing and present.
std::unique_ptr<WindowGame> StreetWindow() {
  if (!bench::EnsureDisplay()) return nullptr;
  RendererChoice software(true);
  auto game = std::make_unique<WindowGame>("Street", true);
  if (!game->ok) return nullptr;
  game->RunFixed(600);
  return game;
}

void BM_WindowStreetFrame(benchmark::State& state) {
  std::unique_ptr<WindowGame> game = StreetWindow();
  if (!game) return state.SkipWithError("no window to draw the street in");
  for (auto _ : state) game->RunFixed(1);
}
BENCHMARK(BM_WindowStreetFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_BareStreetDraw(benchmark::State& state) {
  std::unique_ptr<WindowGame> game = StreetWindow();
  if (!game) return state.SkipWithError("no window to draw the street in");
  SDL_Renderer* renderer = game->backend.Renderer();
  std::vector<bench::BareDraw> frame = bench::ReadFrame(game->backend);
  if (frame.size() < 20) return state.SkipWithError("the street's frame was not read");
  for (auto _ : state) bench::DrawBareFrame(renderer, frame);
  state.counters["draws"] = double(frame.size());
}
BENCHMARK(BM_BareStreetDraw)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace

NL_TARGET_VALUE("window-present-p99", MeasureWindowPresentP99, 1.5);
NL_TARGET_VALUE("menu-idle-cpu", MeasureMenuIdleCpu, 5.0);
NL_TARGET("window-draw-street", "BM_WindowStreetFrame", "BM_BareStreetDraw", 1.5);
