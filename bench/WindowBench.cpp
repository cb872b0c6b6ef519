// The game in a real window (under Xvfb when there is no display), each
// figure against a bare SDL program doing the least the same job needs:
//   window-present-p99   the street with the bot, on real time and paced as
//                        the game paces it (software renderer): the interval
//                        between presents at the 99th percentile, in display
//                        intervals (p50 and the count over 1.5 quoted beside).
//   menu-idle-cpu        the start screen left alone for 10 s (the default,
//                        accelerated renderer): processor time over wall time,
//                        against a bare window that presented once and answers
//                        its events at the display's pace.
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
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "IdleCpuDisplay.h"
#include "Targets.h"
#include "app/GameSession.h"
#include "bot/AutoPlayer.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/render/DrawList.h"

namespace {

constexpr double kNotMeasured = std::numeric_limits<double>::quiet_NaN();
constexpr float kFrame = 1.0f / 60;
constexpr int kRounds = 3;  // each figure and its baseline, alternated; medians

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
  // Frames as the window run loops them: events, the frame on real time, the pace.
  template <class EachFrame>
  void RunFor(double seconds, EachFrame&& each) {
    auto start = Clock::now(), last = start;
    while (Seconds(start) < seconds) {
      backend.HandleEvents();
      auto now = Clock::now();
      session_->RunFrame(std::min(0.1f, std::chrono::duration<float>(now - last).count()));
      last = now;
      each();
      backend.PaceFrame();
    }
  }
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

double MeasureWindowPresentP99() {
  if (!bench::EnsureDisplay()) return kNotMeasured;
  RendererChoice software(true);
  WindowGame game("Street", true);
  if (!game.ok) return kNotMeasured;
  game.RunFor(4, [] {});  // the countdown and the first pictures
  std::vector<double> intervals;
  intervals.reserve(1024);
  int drawn = game.backend.DrawnFrames();
  auto last = Clock::now();
  game.RunFor(10, [&] {
    if (game.backend.DrawnFrames() == drawn) return;
    drawn = game.backend.DrawnFrames();
    auto now = Clock::now();
    intervals.push_back(std::chrono::duration<double>(now - last).count());
    last = now;
  });
  if (intervals.size() < 100) return kNotMeasured;
  intervals.erase(intervals.begin());  // from the warm-up's last present
  const double display = DisplayInterval(game.backend.Window());
  std::sort(intervals.begin(), intervals.end());
  auto at = [&](double q) { return intervals[std::min(intervals.size() - 1, size_t(q * double(intervals.size())))]; };
  const long over = std::count_if(intervals.begin(), intervals.end(), [&](double i) { return i > 1.5 * display; });
  std::printf("  window-present-p99: %zu presents of the street in 10 s; p50 %.2f, p99 %.2f display intervals "
              "(%.1f ms each); %ld over 1.5\n",
              intervals.size(), at(0.5) / display, at(0.99) / display, display * 1000, over);
  return at(0.99) / display;
}

// ---- menu-idle-cpu ----

double MenuCpu(double seconds, int& presents) {
  WindowGame game("StartScreen", false);
  if (!game.ok) return kNotMeasured;
  game.RunFor(2, [] {});  // the first frames make every picture
  const int drawn = game.backend.DrawnFrames();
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
  std::vector<double> ours, bare;
  int presents = 0;
  for (int i = 0; i < kRounds; ++i) {
    bare.push_back(BareIdleCpu(10.0 / kRounds));
    ours.push_back(MenuCpu(10.0 / kRounds, presents));
  }
  const double o = Median(ours), b = Median(bare);
  std::printf("  menu-idle-cpu: the start screen %.4f cores (%.0f presents a second), a bare idle window %.4f; "
              "medians of %d\n",
              o, presents / (10.0 / kRounds), b, kRounds);
  // A bare window's figure is a few thousandths of a core: a floor keeps one tick of the clock from judging.
  return o / std::max(b, 0.002);
}

// ---- window-draw-street ----

struct BareDraw {
  std::vector<SDL_Vertex> geometry;  // a mesh that is no row of upright quads
  std::vector<int> indices;
  SDL_Texture* texture;
  SDL_FRect dst;
  SDL_Rect src;
  bool whole, turned;
  double angle;
  SDL_FPoint center;
  SDL_RendererFlip flip;
  SDL_Color tint;
};

Uint8 Channel(float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); }

// A mesh's quads as rects of its texture, when each is upright and the right way round.
bool QuadsOf(const eng::DrawCommand& c, const eng::DrawList& list, SDL_Texture* texture, std::vector<BareDraw>& out) {
  if (c.vertexCount % 4 != 0 || c.indexCount != c.vertexCount / 4 * 6) return false;
  int tw = 1, th = 1;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  std::vector<BareDraw> quads;
  for (uint32_t q = 0; q < c.vertexCount / 4; ++q) {
    const eng::MeshVertex* a = list.vertices.data() + c.firstVertex + q * 4;
    const bool upright = a[0].position.y == a[1].position.y && a[1].position.x == a[2].position.x &&
                         a[0].uv.y == a[1].uv.y && a[1].uv.x == a[2].uv.x;
    const bool unmirrored = (a[2].position.x - a[0].position.x) * (a[2].uv.x - a[0].uv.x) >= 0 &&
                            (a[2].position.y - a[0].position.y) * (a[2].uv.y - a[0].uv.y) >= 0;
    if (!upright || !unmirrored) return false;
    const float x0 = std::min(a[0].position.x, a[2].position.x), y0 = std::min(a[0].position.y, a[2].position.y);
    const float u0 = std::min(a[0].uv.x, a[2].uv.x), v0 = std::min(a[0].uv.y, a[2].uv.y);
    BareDraw d{};
    d.texture = texture;
    d.dst = {x0, y0, std::abs(a[2].position.x - a[0].position.x), std::abs(a[2].position.y - a[0].position.y)};
    d.src = {int(u0 * float(tw) + 0.5f), int(v0 * float(th) + 0.5f),
             int(std::abs(a[2].uv.x - a[0].uv.x) * float(tw) + 0.5f),
             int(std::abs(a[2].uv.y - a[0].uv.y) * float(th) + 0.5f)};
    d.tint = {Channel(c.tint.r), Channel(c.tint.g), Channel(c.tint.b), Channel(c.tint.a)};
    quads.push_back(d);
  }
  out.insert(out.end(), quads.begin(), quads.end());
  return true;
}

// The pictures and texts of the frame last drawn, read once.
std::vector<BareDraw> ReadFrame(eng::SdlBackend& backend) {
  std::vector<BareDraw> out;
  eng::SdlRenderDevice& device = *backend.Device();
  const eng::DrawList& list = backend.Frame().List();
  for (const eng::DrawCommand& c : list.commands) {
    BareDraw d{};
    if (c.kind == eng::DrawKind::Mesh) {
      SDL_Texture* texture = c.sprite ? device.PictureTexture(*c.sprite) : nullptr;
      if (texture && QuadsOf(c, list, texture, out)) continue;
      d.texture = texture;
      d.tint = {Channel(c.tint.r), Channel(c.tint.g), Channel(c.tint.b), Channel(c.tint.a)};
      for (uint32_t i = 0; i < c.vertexCount; ++i) {
        const eng::MeshVertex& v = list.vertices[c.firstVertex + i];
        d.geometry.push_back({{v.position.x, v.position.y}, d.tint, {v.uv.x, v.uv.y}});
      }
      d.indices.assign(list.indices.begin() + c.firstIndex, list.indices.begin() + c.firstIndex + c.indexCount);
      out.push_back(std::move(d));
      continue;
    }
    if (c.kind == eng::DrawKind::Text) d.texture = device.TextTexture(c.text);
    else if (c.kind == eng::DrawKind::Picture && c.sprite)
      d.texture = device.PictureTexture(*c.sprite);
    d.dst = {c.dst.x, c.dst.y, c.dst.w, c.dst.h};
    d.tint = {Channel(c.tint.r), Channel(c.tint.g), Channel(c.tint.b), Channel(c.tint.a)};
    int tw = 1, th = 1;
    if (d.texture) SDL_QueryTexture(d.texture, nullptr, nullptr, &tw, &th);
    d.whole = c.src.x == 0 && c.src.y == 0 && c.src.w == 1 && c.src.h == 1;
    d.src = {int(c.src.x * float(tw) + 0.5f), int(c.src.y * float(th) + 0.5f), int(c.src.w * float(tw) + 0.5f),
             int(c.src.h * float(th) + 0.5f)};
    d.turned = c.angle != 0 || c.flip != 0;
    d.angle = c.angle;
    d.center = {c.center.x, c.center.y};
    d.flip = SDL_RendererFlip((c.flip & 1 ? SDL_FLIP_HORIZONTAL : 0) | (c.flip & 2 ? SDL_FLIP_VERTICAL : 0));
    out.push_back(d);
  }
  return out;
}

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
  std::vector<BareDraw> frame = ReadFrame(game->backend);
  if (frame.size() < 20) return state.SkipWithError("the street's frame was not read");
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, 26, 77, 89, 255);
    SDL_RenderClear(renderer);
    for (const BareDraw& d : frame) {
      if (!d.geometry.empty()) {
        SDL_RenderGeometry(renderer, d.texture, d.geometry.data(), int(d.geometry.size()), d.indices.data(),
                           int(d.indices.size()));
        continue;
      }
      if (!d.texture) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, d.tint.r, d.tint.g, d.tint.b, d.tint.a);
        SDL_RenderFillRectF(renderer, &d.dst);
        continue;
      }
      SDL_SetTextureColorMod(d.texture, d.tint.r, d.tint.g, d.tint.b);
      SDL_SetTextureAlphaMod(d.texture, d.tint.a);
      const SDL_Rect* src = d.whole ? nullptr : &d.src;
      if (!d.turned) SDL_RenderCopyF(renderer, d.texture, src, &d.dst);
      else SDL_RenderCopyExF(renderer, d.texture, src, &d.dst, d.angle, &d.center, d.flip);
    }
    SDL_RenderPresent(renderer);
  }
  state.counters["draws"] = double(frame.size());
}
BENCHMARK(BM_BareStreetDraw)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace

NL_TARGET_VALUE("window-present-p99", MeasureWindowPresentP99, 1.5);
NL_TARGET_VALUE("menu-idle-cpu", MeasureMenuIdleCpu, 5.0);
NL_TARGET("window-draw-street", "BM_WindowStreetFrame", "BM_BareStreetDraw", 1.5);
