// The cat's jump: the request, the wind-up taken from the jump timing, the
// take-off, the landing, and the requests that must be dropped.
#include <gtest/gtest.h>

#include "player/PlayerFixture.h"

namespace player_test {
namespace {

class CatJumpTest : public PlayerTest {
 protected:
  // Presses and releases the main action over two frames.
  void TapJump() {
    Press("MainAction");
    Frame();
    Release("MainAction");
    Frame();
  }
  // Returns the number of frames run, or the limit if the record never came, so callers check the
  // record itself as well. The trace is not cleared, so a record that is already there returns 0
  // at once: this can only wait for the first one of its kind.
  int FramesUntil(std::string_view record, int limit = 240) {
    int n = 0;
    while (trace.Count(record) == 0 && n < limit) {
      Frame();
      ++n;
    }
    return n;
  }
};

TEST_F(CatJumpTest, TakeOffFollowsTheWindUpAndLandingSetsGrounded) {
  SettleOnGround();
  ASSERT_TRUE(Cat()->Grounded());
  const float groundY = Cat()->GetTransform().Position().y;

  TapJump();
  ASSERT_EQ(trace.Count("Jump=true"), 1);
  EXPECT_EQ(PlaysOf("audio/test_jump"), 1);
  const uint64_t requested = trace.FramesOf("Jump=true").front();

  FramesUntil("Jump=false");
  ASSERT_EQ(trace.Count("Jump=false"), 1);
  const uint64_t tookOff = trace.FramesOf("Jump=false").front();
  // The wind-up lasts the jump timing's take-off point, on the ground.
  EXPECT_NEAR(float(tookOff - requested) * kDt, kTakeOffDelay, 2 * kDt);
  EXPECT_NEAR(Cat()->GetTransform().Position().y, groundY, 0.02f);
  // At the take-off the body already has its upward speed, while the position checked above is
  // still that of the ground. The 0.5 leaves room for a little speed lost within the frame.
  EXPECT_GT(CatBody().Velocity().y, Cat()->JumpForce - 0.5f);
  EXPECT_FLOAT_EQ(CatBody().Velocity().x, 0);

  // The cat has to be clear of the ground first, or the wait for the landing below would end
  // before the jump began.
  Frames(10);
  EXPECT_FALSE(Cat()->Grounded());
  const size_t groundedBefore = trace.FramesOf("Grounded=true").size();
  for (int n = 0; n < 120 && !Cat()->Grounded(); ++n) Frame();
  EXPECT_TRUE(Cat()->Grounded());
  // Exactly one more record means that the landing sets the parameter once, not on every frame on
  // the ground.
  EXPECT_EQ(trace.FramesOf("Grounded=true").size(), groundedBefore + 1);
  // Feeding the default parameters is left to the cat's own step.
  EXPECT_FLOAT_EQ(CatAnimator().GetFloat("VerticalSpeed"), 123);
}

TEST_F(CatJumpTest, RequestsDuringTheWindUpOrInTheAirAreDropped) {
  SettleOnGround();
  TapJump();
  ASSERT_EQ(trace.Count("Jump=true"), 1);
  TapJump();  // during the wind-up
  FramesUntil("Jump=false");
  Frames(6);
  ASSERT_FALSE(Cat()->Grounded());
  TapJump();  // in the air
  for (int n = 0; n < 120 && !Cat()->Grounded(); ++n) Frame();
  // Gives a request that was stored instead of dropped the time to fire after the landing. Three
  // taps must still leave one request, one take-off and one sound.
  Frames(60);
  EXPECT_EQ(trace.Count("Jump=true"), 1);
  EXPECT_EQ(trace.Count("Jump=false"), 1);
  EXPECT_EQ(PlaysOf("audio/test_jump"), 1);
  EXPECT_TRUE(Cat()->Grounded());
}

TEST_F(CatJumpTest, DeathDuringTheWindUpCancelsTheTakeOff) {
  SettleOnGround();
  TapJump();
  ASSERT_TRUE(Cat()->Jumping());
  // Saved before the kill, since the cat may no longer be asked afterwards. The poof has to appear
  // at this spot.
  const eng::Vec3 where = Cat()->GetTransform().Position();
  level->KillCharacter(Cat());
  Frames(60);
  EXPECT_EQ(trace.Count("Jump=false"), 0);
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
  eng::SceneObject* poof = world().FindByName(std::string("Poof") + std::string(eng::kCloneSuffix));
  ASSERT_NE(poof, nullptr);
  EXPECT_NEAR(poof->GetTransform().Position().x, where.x, 1e-4f);
  EXPECT_NEAR(poof->GetTransform().Position().y, where.y, 1e-4f);
}

TEST_F(CatJumpTest, AHeldButtonJumpsAgainOnTheFirstGroundedFrame) {
  SettleOnGround();
  Press("MainAction");
  // The button is never released, so the second request comes from holding it and not from a new
  // press.
  for (int n = 0; n < 300 && trace.Count("Jump=true") < 2; ++n) Frame();
  ASSERT_EQ(trace.Count("Jump=true"), 2);
  const auto requests = trace.FramesOf("Jump=true");
  const uint64_t firstTakeOff = trace.FramesOf("Jump=false").front();
  uint64_t landed = 0;
  // Landing records from before the jump, such as the one from settling, have to be skipped, so
  // the search takes the first one after the take-off. The second request must carry the same
  // frame number.
  for (uint64_t f : trace.FramesOf("Grounded=true"))
    if (f > firstTakeOff) {
      landed = f;
      break;
    }
  ASSERT_NE(landed, 0u);
  EXPECT_EQ(requests[1], landed);
}

TEST_F(CatJumpTest, InputWhilePausedReachesTheCatAndTheTakeOffWaitsForTheResume) {
  SettleOnGround();
  Press("Pause");
  Frame();
  Release("Pause");
  Frame();
  ASSERT_EQ(game->Status(), Status::Paused);
  const float groundY = Cat()->GetTransform().Position().y;

  // While paused, the request and its sound come at once, but the wind-up does not advance: after
  // 60 more frames there is no take-off and the height is unchanged.
  TapJump();
  EXPECT_EQ(trace.Count("Jump=true"), 1);
  EXPECT_EQ(PlaysOf("audio/test_jump"), 1);
  Press("Right");
  Frame();
  Release("Right");
  Frame();
  EXPECT_EQ(Cat()->ActiveShield(), game::ShieldType::Alien);
  EXPECT_TRUE(Cat()->shieldsVisual->Shields[2]->Object().ActiveSelf());
  Frames(60);
  EXPECT_EQ(trace.Count("Jump=false"), 0);
  EXPECT_FLOAT_EQ(Cat()->GetTransform().Position().y, groundY);

  Press("Pause");
  Frame();
  Release("Pause");
  const int framesToTakeOff = FramesUntil("Jump=false");
  EXPECT_EQ(game->Status(), Status::GameInProgress);
  // The frame that handled the resume ran before the counting began, hence the + 1. The whole
  // wind-up is still ahead at the resume, as no part of it passed during the pause.
  EXPECT_NEAR(float(framesToTakeOff + 1) * kDt, kTakeOffDelay, 2 * kDt);
}

TEST_F(CatJumpTest, TheCatNeverDriftsBackToItsStart) {
  SettleOnGround();
  // Moves the cat through its body to x = 2, away from its start. A pull back to the start would
  // show within the 60 frames below.
  CatBody().MovePosition({2, Cat()->GetTransform().Position().y});
  Frames(3);
  ASSERT_NEAR(Cat()->GetTransform().Position().x, 2, 0.01f);
  Frames(60);
  EXPECT_NEAR(Cat()->GetTransform().Position().x, 2, 0.01f);
}

TEST_F(CatJumpTest, RunSpeedFollowsTheLevelSpeed) {
  level->InitialSpeed = 80;
  // Without acceleration the speed is still 80 when the parameter is read two frames later.
  level->SpeedAcceleration = 0;
  Frames(2);
  EXPECT_FLOAT_EQ(CatAnimator().GetFloat("run_speed"), 3);
  level->SetSpeed(0);
  Frame();
  EXPECT_FLOAT_EQ(CatAnimator().GetFloat("run_speed"), 0);
}

}  // namespace
}  // namespace player_test
