// Loading a 300-object scene with 1,000 components from its file, against
// reading and parsing the same file with nlohmann-json alone.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "Targets.h"
#include "platform/Engine.h"
#include "platform/assets/Assets.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeRegistry.h"

namespace {

// Its fields cover a number, a vector, a string and a reference to another object, so a load has
// to convert each kind.
class BenchMover : public eng::Component {
 public:
  float speed = 1;
  eng::Vec3 offset{0, 0, 0};
  std::string label;
  eng::ObjectRef target;
};
class BenchShade : public eng::Component {
 public:
  eng::Color tint{1, 1, 1, 1};
  int order = 0;
  bool flip = false;
};
// Has no fields, so it adds the cost of making a component and nothing for filling it.
class BenchMarker : public eng::Component {};

// The type and field names given here must match those SceneText writes.
void Register() {
  eng::TypeRegistry::Get().Add<BenchMover>("BenchMover", [](auto& b) {
    b.Field("speed", &BenchMover::speed);
    b.Field("offset", &BenchMover::offset);
    b.Field("label", &BenchMover::label);
    b.Field("target", &BenchMover::target);
  });
  eng::TypeRegistry::Get().Add<BenchShade>("BenchShade", [](auto& b) {
    b.Field("tint", &BenchShade::tint);
    b.Field("order", &BenchShade::order);
    b.Field("flip", &BenchShade::flip);
  });
  eng::TypeRegistry::Get().Add<BenchMarker>("BenchMarker");
}

// 100 rows of a parent and two children: 300 objects; 4 components on each
// parent and 3 on each child: 1,000 components.
std::string SceneText() {
  // The file opens with a comment line, which is not standard JSON; BM_ParseOnly300 has to tell
  // its parser to ignore comments for this reason.
  std::string s = "// generated for the benchmark\n{\"objects\": [\n";
  auto components = [](int i, bool parent) {
    // The target is always one of the ids 1 to 100 that the rows carry: i = 3 gives 111 % 100 + 1
    // = 12, which is row 11. Many targets come later in the file than the object that names them.
    std::string c = "[{\"type\": \"BenchMover\", \"fields\": {\"speed\": " + std::to_string(i % 7 + 1) +
                    ", \"offset\": [1, 2, 3], \"label\": \"row " + std::to_string(i) +
                    "\", \"target\": {\"ref\": " + std::to_string((i * 37) % 100 + 1) + "}}},"
                    " {\"type\": \"BenchShade\", \"fields\": {\"tint\": [0.5, 0.25, 1, 1], \"order\": " +
                    std::to_string(i) + ", \"flip\": true}}, {\"type\": \"BenchMarker\"}";
    if (parent) c += ", {\"type\": \"BenchShade\", \"enabled\": false}";
    return c + "]";
  };
  for (int i = 0; i < 100; ++i) {
    // Only the rows get an id. The right child is built with i + 1, so in the last row it passes
    // 100, whose target wraps to id 1 and still exists.
    s += std::string(i ? ",\n" : "") + "  {\"name\": \"Row " + std::to_string(i) + "\", \"id\": " +
         std::to_string(i + 1) + ", \"tag\": \"Ground\", \"layer\": \"Ground\", \"transform\": {\"position\": [" +
         std::to_string(i) + ", 0, 0], \"rotation\": [0, 0, 15], \"scale\": [1, 2]}, \"components\": " +
         components(i, true) + ",\n   \"children\": [{\"name\": \"Left\", \"components\": " + components(i, false) +
         "}, {\"name\": \"Right\", \"active\": false, \"components\": " + components(i + 1, false) + "}]}";
  }
  return s + "\n]}\n";
}

struct BenchAssets {
  std::filesystem::path dir;
  std::string file;
  BenchAssets() {
    Register();
    // The process id in the name keeps two runs at the same time from writing to, or removing,
    // each other's folder.
    dir = std::filesystem::temp_directory_path() / ("nl-bench-scene-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    file = (dir / "scenes" / "Bench300.json").string();
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before a benchmark reads it.
    std::ofstream(file) << SceneText();
  }
  ~BenchAssets() { std::filesystem::remove_all(dir); }
};

// Made on the first call, so whichever benchmark runs first registers the types and writes the
// file, and the other reuses it; the folder is removed at process exit.
BenchAssets& Files() {
  static BenchAssets files;
  return files;
}

// Points the asset folder at the bench's own files for one benchmark, then
// back, so the benchmarks after it find the game's assets.
struct AssetRootFor {
  // Initialised before the constructor's body runs, so it holds the old root and not the new one.
  std::string previous = eng::Assets::Root();
  explicit AssetRootFor(const std::filesystem::path& dir) { eng::Assets::SetRoot(dir.string()); }
  ~AssetRootFor() { eng::Assets::SetRoot(previous); }
};

void BM_SceneLoad300(benchmark::State& state) {
  eng::Engine engine;
  AssetRootFor root(Files().dir);
  eng::World& world = engine.GetWorld();
  for (auto _ : state) {
    uint32_t scene = world.CreateScene("Bench300");
    std::string error;
    if (!eng::SceneLoader::BuildAsset(world, "scenes/Bench300", scene, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    // Checking and unloading stay out of the measured time, and each pass starts without the
    // objects of the one before.
    state.PauseTiming();
    if (world.CountObjects(scene) != 300) state.SkipWithError("the scene does not hold 300 objects");
    world.UnloadScene(scene);
    world.CollectGarbage();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SceneLoad300)->Unit(benchmark::kMicrosecond);

void BM_ParseOnly300(benchmark::State& state) {
  const std::string& file = Files().file;
  for (auto _ : state) {
    auto text = eng::Assets::ReadFile(file);
    // The arguments are no callback, exceptions on bad input, and comments ignored.
    auto doc = nlohmann::json::parse(*text, nullptr, true, /*ignore_comments=*/true);
    benchmark::DoNotOptimize(doc);
  }
}
BENCHMARK(BM_ParseOnly300)->Unit(benchmark::kMicrosecond);

}  // namespace

NL_TARGET("scene-load-300", "BM_SceneLoad300", "BM_ParseOnly300", 3.0);
