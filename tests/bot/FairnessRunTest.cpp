// A short fairness run through the real driver and game binary: a few seeds,
// the bot at 150 ms survives them and the person's proxy their first minute,
// the summary, the targets and the picture are written,
// and a second run gives the same summary; the bot's own run repeats byte for
// byte in its trace.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/Programs.h"

namespace bot_test {
namespace {

namespace fs = std::filesystem;

using testing_support::BesideTests;
using testing_support::ReadWhole;
using testing_support::ShellStatus;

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

  int Fairness(const std::string& out) {
    return ShellStatus("'" + BesideTests("nl_fairness").string() + "' --game '" + BesideTests("ninelives").string() + "' --out '" +
                 (dir_ / out).string() + "' --seeds 3 --seconds 25 --jobs 3 --human 250:40 >'" + (dir_ / (out + ".log")).string() +
                 "' 2>&1");
  }

  fs::path dir_;
};

TEST_F(FairnessRunTest, AFewSeedsSurviveAndTheSameRunGivesTheSameSummary) {
  ASSERT_EQ(Fairness("a"), 0) << ReadWhole(dir_ / "a.log");
  const std::string summary = ReadWhole(dir_ / "a" / "summary.json");
  const auto s = nlohmann::json::parse(summary);
  ASSERT_EQ(s["runs"].size(), 2u);
  const auto& run = s["runs"][0];
  EXPECT_EQ(run["reaction_ms"], 150);
  EXPECT_EQ(run["seeds"], 3);
  EXPECT_EQ(run["deaths"], 0);
  EXPECT_GT(run["obstacles_met"].get<int>(), 10);
  EXPECT_GT(run["smallest_slack"]["seconds"].get<double>(), 0.0);
  EXPECT_GE(run["first_obstacle_after_start"]["seconds"].get<double>(), 3.0);
  const auto& human = s["runs"][1];
  EXPECT_EQ(human["reaction_ms"], 250);
  EXPECT_EQ(human["jitter_ms"], 40);
  EXPECT_EQ(human["deaths_in_first_60_s"], 0);
  ASSERT_EQ(run["smallest_trash_can_slack_by_minute"].size(), 1u);
  EXPECT_GT(run["smallest_trash_can_slack_by_minute"][0].get<double>(), 0.0);
  ASSERT_EQ(s["targets"].size(), 4u);
  for (const auto& t : s["targets"]) EXPECT_TRUE(t["met"].get<bool>()) << t.dump();
  EXPECT_NE(ReadWhole(dir_ / "a.log").find("smallest trash-can slack by minute"), std::string::npos);
  const std::string svg = ReadWhole(dir_ / "a" / "report.svg");
  for (const char* title : {"Level speed over time", "slack against level speed", "Slack against time in the run",
                            "Gaps between consecutive obstacles", "reaction time 150 ms", "reaction time 250 ms",
                            "level speed (units/s)", "250 ms ± 40 ms bot: deaths"})
    EXPECT_NE(svg.find(title), std::string::npos) << title;

  ASSERT_EQ(Fairness("b"), 0) << ReadWhole(dir_ / "b.log");
  EXPECT_TRUE(ReadWhole(dir_ / "b" / "summary.json") == summary) << "two fairness runs, two summaries";
}

std::string Play(const fs::path& dir, const std::string& name, const std::string& bot) {
  const fs::path trace = dir / name;
  EXPECT_EQ(ShellStatus("'" + BesideTests("ninelives").string() + "' --headless --assets '" NL_ASSET_DIR "' --data-dir '" +
                        (dir / ("data-" + name)).string() + "' --scene Street --seed 11 --frames 1500 " + bot +
                        " --trace '" + trace.string() + "' >/dev/null 2>&1"),
            0);
  return ReadWhole(trace);
}

TEST_F(FairnessRunTest, TheSameSeedAndBotGiveTheSameTrace) {
  const std::string first = Play(dir_, "a.jsonl", "--autoplay 150");
  EXPECT_NE(first.find("\"kind\":\"bot\""), std::string::npos);
  EXPECT_NE(first.find("\"button\":\"MainAction\""), std::string::npos);
  EXPECT_TRUE(Play(dir_, "b.jsonl", "--autoplay 150") == first);
}

// The timing error has a stream of its own: the presses move, the street's
// obstacles (their kinds, places and sizes) stay those of the same seed until
// a lost life breaks the chain.
TEST_F(FairnessRunTest, ATimingErrorMovesThePressesButNotTheStreet) {
  struct Seen {
    std::vector<std::string> spawns, presses;
  };
  auto read = [](const std::string& trace) {
    Seen seen;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
      const auto r = nlohmann::json::parse(line);
      if (r["kind"] == "status" && r["value"] == "LifeLost") break;  // a lost life starts a new chain
      if (r["kind"] == "spawn") {
        auto copy = r;
        for (const char* key : {"frame", "time", "object"}) copy.erase(key);  // which pooled copy: what the cat caught
        seen.spawns.push_back(copy.dump());
      }
      if (r["kind"] == "input" && r["edge"] == "down") seen.presses.push_back(r.dump());
    }
    return seen;
  };
  const Seen steady = read(Play(dir_, "steady.jsonl", "--autoplay 250"));
  const std::string wandering = Play(dir_, "wandering.jsonl", "--autoplay 250 --autoplay-jitter 40");
  const Seen moved = read(wandering);
  ASSERT_GT(steady.spawns.size(), 8u);
  ASSERT_GT(moved.presses.size(), 4u);
  const size_t common = std::min(steady.spawns.size(), moved.spawns.size());
  EXPECT_GT(common, 8u);
  for (size_t i = 0; i < common; ++i) EXPECT_EQ(steady.spawns[i], moved.spawns[i]) << "spawn " << i;
  EXPECT_NE(steady.presses, moved.presses);
  EXPECT_TRUE(Play(dir_, "again.jsonl", "--autoplay 250 --autoplay-jitter 40") == wandering);
}

}  // namespace
}  // namespace bot_test
