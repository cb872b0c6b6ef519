// The ad timer on the entry scene: its schedule on game time, the pause, a
// long frame, a second visit of the entry scene and a missing network.
#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/Scenes.h"
#include "platform/scene/World.h"
#include "services/AdsSession.h"
#include "services/VelvetTimer.h"

namespace {

using testing_support::AdsSessionTest;

// Follows the ad timer from the entry scene into the example scene, where it lives on and checks
// for a loaded advert after 3 s of game time and then every 150 s. The tests stop just before and
// just after a due moment and count the log lines, so both an early and a missed check would show.
game::VelvetTimer* Timer() { return eng::FindComponent<game::VelvetTimer>(); }

TEST_F(AdsSessionTest, WithNoFillEveryCheckRequestsAndNothingRetriesBetween) {
  StartSession({.ready = 1, .load = 3, .fill = 0});
  RunUntil(2.9);
  EXPECT_EQ(eng::Scenes::ActiveName(), "Example");
  ASSERT_NE(Timer(), nullptr);
  EXPECT_TRUE(Timer()->Started());
  EXPECT_EQ(LogCount(kNotLoaded), 0);
  RunUntil(3.05);
  EXPECT_EQ(LogCount(kNotLoaded), 1);
  RunUntil(152.9);
  EXPECT_EQ(LogCount(kNotLoaded), 1);
  RunUntil(153.05);
  EXPECT_EQ(LogCount(kNotLoaded), 2);
  EXPECT_EQ(LogCount(kLoaded), 0);
  const std::vector<std::string> expected = {"ready", "request", "failed", "request"};
  EXPECT_EQ(ads.What(), expected);
  // Record 1 is the request at the first check and record 3 the one at the second, 3 + 150 = 153
  // s. The failure between them brings no request of its own.
  EXPECT_NEAR(ads.records[1].time, 3.0, 0.02);
  EXPECT_NEAR(ads.records[3].time, 153.0, 0.05);
}

TEST_F(AdsSessionTest, APauseHoldsTheCountdown) {
  StartSession({.ready = 1, .load = 3});
  RunUntil(1.5);
  ASSERT_TRUE(Timer()->Started());
  eng::Time::SetScale(0);
  // Frames are counted here because RunUntil() waits for game time, which stands still at scale 0.
  for (int i = 0; i < 600; ++i) Frame();  // ten seconds held
  EXPECT_EQ(LogCount(kNotLoaded), 0);
  EXPECT_NEAR(Timer()->AdTimeOut(), 1.5, 0.02);
  eng::Time::SetScale(1);
  // About 1.5 s were left when the pause began, so 1.45 s more falls just short and 1.55 s just
  // past.
  RunUntil(1.5 + 1.45);
  EXPECT_EQ(LogCount(kNotLoaded), 0);
  RunUntil(1.5 + 1.55);
  EXPECT_EQ(LogCount(kNotLoaded), 1);
}

TEST_F(AdsSessionTest, ALongFrameCrossingZeroGivesOneCheckAndDropsTheOvershoot) {
  StartSession({.ready = 0.5, .load = 3});
  RunUntil(1.0);
  ASSERT_TRUE(Timer()->Started());
  Frame(3.0f);
  EXPECT_EQ(LogCount(kNotLoaded), 1);
  // About 2 s were left, so the 3 s frame overshoots by one; the countdown restarts at the full
  // 150 and not at 149.
  EXPECT_FLOAT_EQ(Timer()->AdTimeOut(), 150.0f);
  EXPECT_EQ(Timer()->Counter(), 0);
  Frame(3.0f);
  EXPECT_EQ(LogCount(kNotLoaded), 1);
  EXPECT_FLOAT_EQ(Timer()->AdTimeOut(), 147.0f);
}

TEST_F(AdsSessionTest, ASecondVisitOfTheEntrySceneRemovesItsCopyAndStillMovesOn) {
  StartSession({.ready = 1, .load = 3});
  RunUntil(2.0);
  game::VelvetTimer* first = Timer();
  ASSERT_NE(first, nullptr);
  eng::Scenes::Load("Entry");
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(eng::Scenes::ActiveName(), "Example");
  std::vector<game::VelvetTimer*> timers;
  eng::World::Current().FindComponents(timers);
  ASSERT_EQ(timers.size(), 1u);
  EXPECT_EQ(timers[0], first);
  EXPECT_EQ(LogCount("ads: starting the ad network"), 1);
  // A timer started afresh by the second visit would not be due until about 5 s.
  RunUntil(3.05);
  EXPECT_EQ(LogCount(kNotLoaded), 1);  // the first timer counts on
}

TEST_F(AdsSessionTest, WithoutANetworkTheTimerWarnsAndMovesOn) {
  StartSession({});
  // The network is taken away before the first frame, so the timer finds none when the entry scene
  // starts.
  session_->GetEngine().SetAdNetwork(nullptr);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(eng::Scenes::ActiveName(), "Example");
  EXPECT_TRUE(log.Contains("Velvet timer: no ad network is installed; no advert will be loaded"));
  RunUntil(5);
  EXPECT_FALSE(Timer()->Started());
}

}  // namespace
