// The street's simulation: 60 simulated seconds of the full Street as the
// fairness run plays it (headless, fixed frames of 1/60 s, a fixed seed, the
// bot at 150 ms), against the same frames of a scene holding only the game
// state, a level manager, a camera and the cat on a still floor, both run by
// the same game session on the headless backend. The second line is the
// street's pace itself: how many simulated seconds one wall second runs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Targets.h"
#include "app/GameSession.h"
#include "bot/AutoPlayer.h"
#include "platform/assets/Assets.h"
#include "platform/backend/Backend.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kSeconds = 60;
constexpr int kFrames = kSeconds * 60;
constexpr int kSeed = 3;

// The cat of the shipped template on a floor that never moves; the level
// manager starts it, the camera frames it.
constexpr const char* kEmptyScene = R"({
  "objects": [
    {"name": "GameManager", "id": 1, "components": [{"type": "GameManagerCat", "fields": {"TotalLives": 3}}]},
    {"name": "LevelManager", "id": 2,
     "components": [{"type": "LevelManagerCat", "fields": {
       "StartingPosition": {"ref": 3},
       "PlayableCharacters": [{"ref": 60, "component": "CatCharacter"}],
       "RecycleBounds": {"center": [24, 0, 0], "extents": [44, 10, 10]},
       "DeathBounds": {"center": [0, 0, 0], "extents": [12, 8, 10]},
       "InitialSpeed": 40, "MaximumSpeed": 100, "SpeedAcceleration": 0.4, "PrevSpeedAcceleration": 0.4,
       "StartCountdown": 3, "StartText": "GO!", "ControlScheme": "SingleButton"}}]},
    {"name": "Templates", "active": false, "children": [{"template": "templates/Cat", "id": 60}]},
    {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
     "components": [{"type": "Camera", "fields": {"orthographicSize": 5.4}}]},
    {"name": "Start", "id": 3, "transform": {"position": [-5, -3.4, 0]}},
    {"name": "Floor", "tag": "Ground", "layer": "Ground", "transform": {"position": [0, -3.4, 5]},
     "components": [{"type": "BoxCollider", "fields": {"size": [40, 2], "offset": [0, -1]}}]}
  ]
}
)";

// The shipped assets, seen through a folder of links, with one more scene in
// its list: the empty one.
struct Folders {
  std::filesystem::path root;
  std::string assets, data;
  Folders() {
    root = std::filesystem::temp_directory_path() / ("nl-bench-street-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::string tried;
    const std::filesystem::path shipped = eng::Assets::FindRoot(tried), mirror = root / "assets";
    data = (root / "data").string();
    if (shipped.empty()) return;  // the run fails to start and says so
    std::filesystem::create_directories(mirror / "scenes");
    for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
      const auto name = entry.path().filename();
      if (name != "scenes" && name != "scenes.json") std::filesystem::create_symlink(entry.path(), mirror / name);
    }
    for (const auto& entry : std::filesystem::directory_iterator(shipped / "scenes"))
      std::filesystem::create_symlink(entry.path(), mirror / "scenes" / entry.path().filename());
    std::ofstream(mirror / "scenes" / "EmptyRun.json") << kEmptyScene;
    std::ofstream(mirror / "scenes.json") << R"({"scenes": ["scenes/Street", "scenes/EmptyRun"]})";
    assets = mirror.string();
  }
  ~Folders() { std::filesystem::remove_all(root); }
};

Folders& Files() {
  static Folders files;
  return files;
}

// A run as `ninelives --headless --scene NAME --seed 3 [--autoplay]` makes it.
struct Run {
  std::unique_ptr<eng::Backend> backend = eng::CreateHeadlessBackend();
  std::unique_ptr<app::GameSession> session;
  Run(const char* scene, bool bot) {
    app::RunOptions options;
    options.headless = true;
    options.assetsDir = Files().assets.empty() ? "no assets beside the benchmarks" : Files().assets;
    options.dataDir = Files().data;
    options.scene = scene;
    options.seed = kSeed;
    if (bot) options.autoplay = bot::AutoPlayer::kDefaultReaction;
    session = std::make_unique<app::GameSession>(options);
    ok = session->Start(backend.get());
  }
  ~Run() { session.reset(); }  // the session closes the backend it opened
  bool ok = false;
};

void Frames(benchmark::State& state, const char* scene, bool bot) {
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<Run>(scene, bot);
    if (!run->ok) {
      state.SkipWithError(("the scene " + std::string(scene) + " did not start: " + run->session->Error()).c_str());
      break;
    }
    state.ResumeTiming();
    for (int n = 0; n < kFrames; ++n) run->session->RunFrame(kFrame);
    state.PauseTiming();
    if (bot && run->session->AutoplayOver()) state.SkipWithError("the bot lost the run: no minute of the street");
    run.reset();
    state.ResumeTiming();
  }
}

void BM_StreetWithBot60s(benchmark::State& state) { Frames(state, "Street", true); }
BENCHMARK(BM_StreetWithBot60s)->Unit(benchmark::kMillisecond);

void BM_EmptyRun60s(benchmark::State& state) { Frames(state, "EmptyRun", false); }
BENCHMARK(BM_EmptyRun60s)->Unit(benchmark::kMillisecond);

}  // namespace

NL_TARGET("street-vs-empty", "BM_StreetWithBot60s", "BM_EmptyRun60s", 1.5);
NL_RATE("street simulated seconds per wall second", "BM_StreetWithBot60s", kSeconds);
