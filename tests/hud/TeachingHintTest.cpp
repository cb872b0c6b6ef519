// The first hints teach once per install: on a fresh data folder each shield's
// first hint names its control for the device in use; the next start shows
// the hints alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "core/GameManagerCat.h"
#include "hud/TeachingHint.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/TextLabel.h"
#include "platform/backend/headless/HeadlessBackend.h"

namespace {

// Runs whole headless sessions of the Street scene and checks which control hints they teach.
// TaughtIn plays one session on a given data folder and turns the "teach" records of its trace
// into a map from button to text. The first test calls it twice on one folder, so what the first
// run stored decides what the second one shows. The second test drives its session frame by frame
// and counts the active hint labels around a pause.
std::map<std::string, std::string> TaughtIn(const std::filesystem::path& data, const std::filesystem::path& traceFile) {
  app::RunOptions o;
  o.headless = true;
  o.scene = "Street";
  o.assetsDir = NL_ASSET_DIR;
  o.dataDir = data.string();
  o.traceFile = traceFile.string();
  o.frames = 1100;  // seed 1: the dog, rain and UFO hints come by frame 1052
  o.autoplay = 0.15f;
  {
    // Declared before the session, the backend is destroyed after it, so the raw pointer given to
    // Start stays valid for the session's whole life.
    auto backend = std::make_unique<eng::HeadlessBackend>();
    app::GameSession session(o);
    // EXPECT, not ASSERT: a fatal assertion needs a function that returns void.
    EXPECT_TRUE(session.Start(backend.get())) << session.Error();
    while (!session.FramesDone() && !session.AutoplayOver()) session.RunFrame(1.0f / 60.0f);
    session.Finish();
    backend->Close();
  }
  std::map<std::string, std::string> taught;
  std::ifstream trace(traceFile);
  for (std::string line; std::getline(trace, line);) {
    const auto record = nlohmann::json::parse(line);
    // One text is kept per button; a later record for the same button replaces the earlier one.
    if (record["kind"] == "teach") taught[record["button"]] = record["text"];
  }
  return taught;
}

TEST(TeachingHintTest, EachShieldIsTaughtOnceWithItsKey) {
  // The process id keeps parallel runs apart, and clearing the folder matters because leftover
  // data would make the first run count as a later start.
  const auto dir = std::filesystem::temp_directory_path() / ("nl-teach-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto first = TaughtIn(dir / "data", dir / "first.jsonl");
  EXPECT_EQ(first, (std::map<std::string, std::string>{{"Left", "press ← for the umbrella"},
                                                        {"Right", "press → for the UFO"},
                                                        {"Up", "press ↑ for the bone"}}));
  // The data folder is the same but the trace is new, so only the second run's records are read.
  EXPECT_TRUE(TaughtIn(dir / "data", dir / "second.jsonl").empty());
  std::filesystem::remove_all(dir);
}

// A line being taught gives way to the pause panel and comes back with the run.
TEST(TeachingHintTest, ThePausePanelHidesTheLineUntilTheRunGoesOn) {
  const auto dir = std::filesystem::temp_directory_path() / ("nl-teach-pause-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  app::RunOptions o;
  o.headless = true;
  o.scene = "Street";
  o.assetsDir = NL_ASSET_DIR;
  o.dataDir = (dir / "data").string();
  o.autoplay = 0.15f;
  auto backend = std::make_unique<eng::HeadlessBackend>();
  app::GameSession session(o);
  ASSERT_TRUE(session.Start(backend.get())) << session.Error();
  // Asks the world again on each call and adds 1 for each hint whose label is active in the scene.
  auto shownLines = [&] {
    std::vector<game::TeachingHint*> hints;
    session.GetEngine().GetWorld().FindComponents(hints);
    int shown = 0;
    for (game::TeachingHint* hint : hints) shown += hint->label->Object().ActiveInScene();
    return shown;
  };
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) session.RunFrame(1.0f / 60.0f);
  };
  // Stops at the first frame with a line showing, so the pause comes while that line is still up.
  for (int i = 0; i < 1100 && shownLines() == 0; ++i) frames(1);
  ASSERT_EQ(shownLines(), 1) << "seed 1 teaches its first shield by frame 1100";
  eng::Input::PressKey("Escape");
  frames(1);
  eng::Input::ReleaseKey("Escape");
  frames(2);
  ASSERT_EQ(game::GameManagerCat::Instance()->Status(), game::GameStatus::Paused);
  EXPECT_EQ(shownLines(), 0);
  eng::Input::PressKey("Escape");
  frames(1);
  eng::Input::ReleaseKey("Escape");
  frames(2);
  EXPECT_EQ(shownLines(), 1);
  session.Finish();
  backend->Close();
  std::filesystem::remove_all(dir);
}

}  // namespace
