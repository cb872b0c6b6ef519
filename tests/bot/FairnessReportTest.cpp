// The fairness run's targets from seeds' reports: a death anywhere misses the
// never-dying bot's, a death in the first minute the person's proxy's, and a
// later minute whose tightest trash can leaves more slack than the first
// minute's misses the tightening street's; the distance at the first death
// counts the seeds that never lost a life as beyond any.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fairness/FairnessReport.h"

namespace bot_test {
namespace {

using fairness::Role;
using BotRun = fairness::Run;

struct Can {
  double time;  // seconds since the run went in progress
  float slack;
};

// One seed's report: the run goes in progress at 4 s.
std::string Report(const std::vector<Can>& cans, const std::vector<std::pair<double, float>>& deaths = {}) {
  nlohmann::json met = nlohmann::json::array(), died = nlohmann::json::array();
  for (const Can& c : cans)
    met.push_back({{"kind", "TrashCan"}, {"answer", "jump"}, {"time", 4 + c.time}, {"frame", 0}, {"speed", 50},
                   {"slack", c.slack}, {"gap", -1}, {"killed", false}});
  for (const auto& [time, distance] : deaths)
    died.push_back({{"kind", "TrashCan"}, {"time", 4 + time}, {"frame", 0}, {"speed", 50}, {"distance", distance}});
  return nlohmann::json{{"seed", 1}, {"seconds", 300}, {"game_over", false}, {"started", 4},
                        {"speed_every_second", {40, 41}}, {"met", met}, {"deaths", died}}
      .dump();
}

BotRun Of(Role role, const std::vector<std::string>& reports) {
  BotRun run;
  run.role = role;
  run.reactionMs = 250;
  run.jitterMs = role == Role::FirstMinuteSafe ? 40 : 0;
  std::string error;
  for (size_t i = 0; i < reports.size(); ++i) EXPECT_TRUE(run.Add(long(i + 1), reports[i], error)) << error;
  return run;
}

TEST(FairnessReportTest, EachTargetIsMetOrMissedByWhatTheSeedsShow) {
  struct Case {
    const char* name;
    Role role;
    std::vector<std::string> reports;
    std::vector<bool> met;  // the role's own target, then the tightening one
  };
  const std::vector<Case> cases = {
      {"tightening", Role::NeverDies, {Report({{5, 0.30f}, {70, 0.20f}, {130, 0.10f}})}, {true, true}},
      {"easier in the second minute", Role::NeverDies, {Report({{5, 0.20f}, {70, 0.25f}}), Report({{5, 0.3f}})},
       {true, false}},
      {"a late death", Role::NeverDies, {Report({{5, 0.30f}}, {{200, 900}})}, {false, true}},
      {"the proxy dies late", Role::FirstMinuteSafe, {Report({{5, 0.30f}, {70, 0.0f}}, {{70, 120}})}, {true, true}},
      {"the proxy dies early", Role::FirstMinuteSafe, {Report({{5, 0.30f}}, {{59.5, 40}})}, {false, true}},
      {"equal minutes", Role::Reported, {Report({{5, 0.20f}, {70, 0.20f}})}, {true}},
  };
  for (const Case& c : cases) {
    const BotRun run = Of(c.role, c.reports);
    const auto verdicts = fairness::Targets({run}, 300);
    ASSERT_EQ(verdicts.size(), c.met.size()) << c.name;
    for (size_t i = 0; i < verdicts.size(); ++i)
      EXPECT_EQ(verdicts[i].met, c.met[i]) << c.name << ": " << verdicts[i].target << " (" << verdicts[i].figure << ")";
  }
  const BotRun easier = Of(Role::Reported, cases[1].reports);
  EXPECT_EQ(easier.easierLater, std::vector<long>{1});
  ASSERT_EQ(easier.canSlackByMinute.size(), 2u);
  EXPECT_FLOAT_EQ(easier.canSlackByMinute[0], 0.20f);
  EXPECT_FLOAT_EQ(easier.canSlackByMinute[1], 0.25f);
}

TEST(FairnessReportTest, TheDistanceAtTheFirstDeathCountsTheSurvivorsAsBeyondAny) {
  const BotRun run = Of(Role::Reported, {Report({}, {{30, 80}, {90, 300}}), Report({}, {{20, 50}}), Report({}),
                                      Report({}, {{70, 120}}), Report({})});
  EXPECT_EQ(run.DeathsInFirstMinute(), 2);
  EXPECT_FLOAT_EQ(run.FirstDeathDistance(0.1), 50);
  EXPECT_FLOAT_EQ(run.FirstDeathDistance(0.5), 120);  // of 50, 80, 120 and two survivors
  EXPECT_LT(run.FirstDeathDistance(1.0), 0) << "the farthest seed never died";
  EXPECT_EQ(run.Name(), "250 ms");
  EXPECT_EQ(Of(Role::FirstMinuteSafe, {}).Name(), "250 ms \u00b1 40 ms");
}

}  // namespace
}  // namespace bot_test
