// A short fairness run through the real driver and game binary: a few seeds,
// the bot at 150 ms survives them, the summary and the picture are written,
// and a second run gives the same summary; the bot's own run repeats byte for
// byte in its trace.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/Programs.h"

namespace bot_test {
namespace {

namespace fs = std::filesystem;

using testing_support::BesideTests;
using testing_support::ReadWhole;
using testing_support::ShellStatus;

// Runs the programs that sit beside the test binary through the shell and judges them by their
// exit status and the files they leave. SetUp gives each test an empty folder, Fairness runs the
// driver into a named subfolder of it, and the tests then check the first result and compare it
// whole with that of a second run.
class FairnessRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both tests use this same path when one process runs them, so it is emptied first; the
    // process id keeps parallel processes apart.
    dir_ = fs::temp_directory_path() / ("nl-fairness-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // A skip here keeps the test body from running, while TearDown still removes the folder.
    if (!fs::exists(BesideTests("nl_fairness")) || !fs::exists(BesideTests("ninelives")))
      GTEST_SKIP() << "no nl_fairness or ninelives beside the tests";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Output for "a" goes to the folder a, and what the driver prints goes to a.log next to it, for
  // the failure message.
  int Fairness(const std::string& out) {
    return ShellStatus("'" + BesideTests("nl_fairness").string() + "' --game '" + BesideTests("ninelives").string() + "' --out '" +
                 (dir_ / out).string() + "' --seeds 3 --seconds 25 --jobs 3 >'" + (dir_ / (out + ".log")).string() +
                 "' 2>&1");
  }

  fs::path dir_;
};

TEST_F(FairnessRunTest, AFewSeedsSurviveAndTheSameRunGivesTheSameSummary) {
  ASSERT_EQ(Fairness("a"), 0) << ReadWhole(dir_ / "a.log");
  const std::string summary = ReadWhole(dir_ / "a" / "summary.json");
  const auto s = nlohmann::json::parse(summary);
  ASSERT_EQ(s["runs"].size(), 1u);
  const auto& run = s["runs"][0];
  EXPECT_EQ(run["reaction_ms"], 150);
  EXPECT_EQ(run["seeds"], 3);
  EXPECT_EQ(run["deaths"], 0);
  // Without this, zero deaths could just mean an empty street.
  EXPECT_GT(run["obstacles_met"].get<int>(), 10);
  EXPECT_GT(run["smallest_slack"]["seconds"].get<double>(), 0.0);
  EXPECT_GE(run["first_obstacle_after_start"]["seconds"].get<double>(), 3.0);
  const std::string svg = ReadWhole(dir_ / "a" / "report.svg");
  for (const char* title : {"Level speed over time", "slack against level speed", "Gaps between consecutive obstacles",
                            "reaction time 150 ms"})
    EXPECT_NE(svg.find(title), std::string::npos) << title;

  ASSERT_EQ(Fairness("b"), 0) << ReadWhole(dir_ / "b.log");
  EXPECT_TRUE(ReadWhole(dir_ / "b" / "summary.json") == summary) << "two fairness runs, two summaries";
}

TEST_F(FairnessRunTest, TheSameSeedAndBotGiveTheSameTrace) {
  // Each play has its own data folder, so the second run can't pick up anything the first one
  // saved.
  auto play = [&](const std::string& name) {
    const fs::path trace = dir_ / name;
    EXPECT_EQ(ShellStatus("'" + BesideTests("ninelives").string() + "' --headless --assets '" NL_ASSET_DIR "' --data-dir '" +
                    (dir_ / ("data-" + name)).string() + "' --scene Street --seed 11 --frames 1500 --autoplay 150 "
                    "--trace '" + trace.string() + "' >/dev/null 2>&1"),
              0);
    return ReadWhole(trace);
  };
  const std::string first = play("a.jsonl");
  // Two traces without a bot would also match each other, so the first must show it at work.
  EXPECT_NE(first.find("\"kind\":\"bot\""), std::string::npos);
  EXPECT_NE(first.find("\"button\":\"MainAction\""), std::string::npos);
  EXPECT_TRUE(play("b.jsonl") == first);
}

}  // namespace
}  // namespace bot_test
