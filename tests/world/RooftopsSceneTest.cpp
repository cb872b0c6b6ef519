// The flying level as the game runs it, scripted through its trace: the run
// starts, taps before it do nothing, each flap sets "Jumping" on and off on
// the dragon, its flame and Flappy (two taps within the cooldown make one
// flap), and without taps the dragon falls and explodes on the street.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world/SceneRunFixture.h"

namespace scrolling_test {
namespace {

class RooftopsSceneTest : public SceneRunTest {
 protected:
  RooftopsSceneTest() : SceneRunTest("Rooftops") {}

  // Frames of the trace's records of one kind that match.
  template <class Match>
  static std::vector<int> FramesOf(const std::vector<nlohmann::json>& trace, const char* kind, Match&& match) {
    std::vector<int> frames;
    for (const auto& r : trace)
      if (r["kind"] == kind && match(r)) frames.push_back(r["frame"].get<int>());
    return frames;
  }
  static std::vector<int> Param(const std::vector<nlohmann::json>& trace, const std::string& object,
                                const char* name, bool value) {
    return FramesOf(trace, "param", [&](const nlohmann::json& r) {
      return r["object"] == object && r["name"] == name && r["value"] == value;
    });
  }
  static std::vector<int> Event(const std::vector<nlohmann::json>& trace, const char* name) {
    return FramesOf(trace, "event", [&](const nlohmann::json& r) { return r["name"] == name; });
  }
};

TEST_F(RooftopsSceneTest, TapsFlapEveryFlierOnceTheRunStartsAndTheDragonExplodesOnTheGround) {
  WithTrace();
  Script("# before the run: nothing\n30 tap MainAction\n60 tap MainAction\n"
         "# after it: a flap, a second tap within the cooldown, another flap\n"
         "135 tap MainAction\n140 tap MainAction\n160 tap MainAction\n");
  options_.frames = 600;
  Start();
  ASSERT_FALSE(HasFailure());
  Run(600);
  session_->Finish();
  const auto trace = Trace();
  for (const auto& r : trace)
    if (r["kind"] == "log") {
      EXPECT_NE(r["level"], "error") << r;
    }

  const auto start = Event(trace, "GameStart");
  ASSERT_EQ(start.size(), 1u);
  EXPECT_NEAR(start[0], 120, 3) << "a two-second countdown";
  for (const char* flier : {"Dragon (copy)", "Flame", "Flappy (copy)"}) {
    SCOPED_TRACE(flier);
    const auto on = Param(trace, flier, "Jumping", true);
    const auto off = Param(trace, flier, "Jumping", false);
    ASSERT_EQ(on.size(), 2u) << "one flap per tap after the start, one for the two taps within the cooldown";
    ASSERT_EQ(off.size(), 2u);
    EXPECT_GT(on[0], start[0]);
    EXPECT_NEAR(on[0], 135, 1);
    EXPECT_NEAR(on[1], 160, 1);
    EXPECT_EQ(off[0], on[0] + 1);
    EXPECT_EQ(off[1], on[1] + 1);
  }

  const auto grounded = Param(trace, "DragonExplosion (copy)", "Grounded", true);
  ASSERT_EQ(grounded.size(), 1u) << "one explosion where the dragon met the street";
  EXPECT_GT(grounded[0], 160);
  EXPECT_TRUE(Event(trace, "GameOver").empty());
}

}  // namespace
}  // namespace scrolling_test
