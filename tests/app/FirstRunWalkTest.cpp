// A new player's first walk (tools/first-run-walk.sh) by one device only,
// headless through the game's own input script: from an empty data folder to
// a second run of each level and back to the map, with every prompt and key
// cap naming the device the walk uses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/Programs.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadWhole;
using testing_support::ShellStatus;

struct Walk {
  const char* device;  // the tool's name for it
  const char* shape;
  const char* language;
  const char* traced;  // the device the trace's glyph records name
};

// The scenes and run states the walk passes, in this order (others between).
const std::vector<std::string> kSteps = {
    "scene Map",      "scene Street",   "status GameInProgress", "status GameOver", "scene Street",
    "status GameInProgress", "scene Map", "scene Rooftops", "status GameInProgress", "status GameOver",
    "scene Rooftops", "status GameInProgress", "scene Map"};

TEST(FirstRunWalkTest, EachDeviceAloneReachesASecondRunOfEachLevelAndTheMap) {
  const std::string game = testing_support::GameBinary();
  if (game.empty()) GTEST_SKIP() << "no ninelives binary";
  const fs::path dir = fs::temp_directory_path() / ("nl-walk-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string tool = std::string(NL_SOURCE_DIR) + "/tools/first-run-walk.sh";
  const Walk walks[] = {
      {"keys", "720x1280", "German", "keyboard"},
      {"pad", "1024x768", "Russian", "gamepad"},
      {"taps", "1280x720", "Japanese", "touch"},
  };
  for (const Walk& w : walks) {
    SCOPED_TRACE(std::string(w.device) + " " + w.shape + " " + w.language);
    const fs::path script = dir / (std::string(w.device) + ".txt");
    const fs::path trace = dir / (std::string(w.device) + ".jsonl");
    ASSERT_EQ(ShellStatus("bash '" + tool + "' script '" + game + "' " + w.device + " " + w.shape + " " + w.language +
                          " >'" + script.string() + "' 2>'" + (dir / "plan.err").string() + "'"),
              0)
        << ReadWhole(dir / "plan.err");
    ASSERT_EQ(ShellStatus("'" + game + "' --headless --dt 0.05 --size " + w.shape + " --lang " + w.language +
                          " --data-dir '" + (dir / w.device).string() + "' --input '" + script.string() +
                          "' --trace '" + trace.string() + "' >/dev/null 2>&1"),
              0);
    size_t reached = 0;
    std::vector<std::string> wrongDevice;
    std::istringstream lines(ReadWhole(trace));
    std::string line;
    while (std::getline(lines, line)) {
      const auto r = nlohmann::json::parse(line);
      const std::string kind = r["kind"];
      if (kind == "scene" || kind == "status") {
        const std::string step = kind + " " + (kind == "scene" ? r["name"] : r["value"]).get<std::string>();
        if (reached < kSteps.size() && step == kSteps[reached]) ++reached;
      }
      if (kind == "glyph" && r["device"] != w.traced) wrongDevice.push_back(line);
    }
    EXPECT_EQ(reached, kSteps.size()) << "the walk stopped before " << (reached < kSteps.size() ? kSteps[reached] : "");
    EXPECT_TRUE(wrongDevice.empty()) << wrongDevice.front();
  }
  fs::remove_all(dir);
}

}  // namespace
