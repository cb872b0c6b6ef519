// The jump and approach arithmetic the bot plans with and measures slack by,
// on geometry worked out by hand: the street cat's jump (13 units a second up
// under 9.8 x 4.42) and obstacles closing at round speeds.
#include <gtest/gtest.h>

#include <cmath>

#include "bot/JumpCurve.h"

namespace bot_test {
namespace {

constexpr float kEps = 1e-3f;

bot::JumpCurve StreetJump(float windUp = 0.25f) { return {windUp, 13.0f, 9.8f * 4.42f}; }

TEST(JumpCurveTest, TheStreetJumpFliesSixTenthsOfASecondAndPeaksNearTwoUnits) {
  const bot::JumpCurve jump = StreetJump();
  EXPECT_NEAR(jump.AirTime(), 0.6002f, kEps);
  EXPECT_NEAR(jump.Peak(), 1.9505f, kEps);
  EXPECT_NEAR(jump.HeightAt(jump.AirTime() / 2), jump.Peak(), kEps);
  EXPECT_EQ(jump.HeightAt(-0.1f), 0.0f);
  EXPECT_EQ(jump.HeightAt(0.7f), 0.0f);
}

TEST(JumpCurveTest, TheSpanAboveAHeightIsWhereTheCurveCrossesIt) {
  struct Case {
    float height, rise, fall;
    bool reached;
  };
  // 21.658 t^2 - 13 t + h = 0
  const Case cases[] = {
      {1.0f, 0.0906f, 0.5096f, true},
      {0.0f, 0.0f, 0.6002f, true},
      {1.9f, 0.2517f, 0.3485f, true},
      {2.0f, 0, 0, false},  // above the peak
  };
  for (const Case& c : cases) {
    float rise = -1, fall = -1;
    ASSERT_EQ(StreetJump().AboveWindow(c.height, rise, fall), c.reached) << c.height;
    if (!c.reached) continue;
    EXPECT_NEAR(rise, c.rise, kEps) << c.height;
    EXPECT_NEAR(fall, c.fall, kEps) << c.height;
    EXPECT_NEAR(StreetJump().HeightAt(c.fall), c.height, 1e-2f) << c.height;
  }
}

TEST(JumpCurveTest, ATrashCanIsClearedByPressesBetweenComingDownBehindItAndRisingInFront) {
  // A can 1 high, 10 units off, closing at 10 a second: the boxes touch in 1 s
  // and separate 0.21 s later (0.7 + 1.4 wide).
  const bot::Approach can{10, 2.1f, 10};
  float earliest = 0, latest = 0;
  ASSERT_TRUE(bot::JumpWindow(can, 1.0f, StreetJump(), earliest, latest));
  EXPECT_NEAR(latest, 1.0f - 0.0906f - 0.25f, kEps);
  EXPECT_NEAR(earliest, 1.21f - 0.5096f - 0.25f, kEps);
  // Faster, the span shrinks; at 30 a second it is still open.
  const bot::Approach fast{10, 2.1f, 30};
  ASSERT_TRUE(bot::JumpWindow(fast, 1.0f, StreetJump(), earliest, latest));
  EXPECT_LT(latest - earliest, 0.4f);
  EXPECT_GT(latest - earliest, 0.0f);
  // Too high for the jump.
  EXPECT_FALSE(bot::JumpWindow(can, 2.5f, StreetJump(), earliest, latest));
}

TEST(JumpCurveTest, ASpeedBonusRunningOutSlowsTheRestOfTheApproach) {
  // 25 a second for 0.2 s (5 units), then 20: the other 5 units take 0.25 s.
  bot::Approach a{10, 2, 25, 0.2f, 20};
  EXPECT_NEAR(a.Arrival(), 0.45f, kEps);
  EXPECT_NEAR(a.Departure(), 0.55f, kEps);
  // A change after the departure changes nothing.
  a.changeIn = 5;
  EXPECT_NEAR(a.Arrival(), 0.4f, kEps);
  // Standing still: never there.
  EXPECT_TRUE(std::isinf(bot::Approach{10, 2, 0}.Arrival()));
}

TEST(JumpCurveTest, ABirdUpHighIsReachedByPressesAroundItsPassing) {
  // A bird 1.5 above the cat's top, 6 units off, closing at 12 a second, 0.8 + 1.4 wide.
  const bot::Approach bird{6, 2.2f, 12};
  float earliest = 0, latest = 0;
  ASSERT_TRUE(bot::ReachWindow(bird, 1.5f, StreetJump(), earliest, latest));
  float rise = 0, fall = 0;
  ASSERT_TRUE(StreetJump().AboveWindow(1.5f, rise, fall));
  EXPECT_NEAR(earliest, 0.5f - fall - 0.25f, kEps);
  EXPECT_NEAR(latest, 8.2f / 12 - rise - 0.25f, kEps);
  EXPECT_FALSE(bot::ReachWindow(bird, 2.2f, StreetJump(), earliest, latest));
}

}  // namespace
}  // namespace bot_test
