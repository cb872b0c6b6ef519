// The jump timing beside the cat's controller: segments, the frozen jump
// speed and the replays of the jump state.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/animation/AnimationController.h"
#include "platform/animation/AnimationLibrary.h"
#include "player/PlayerFixture.h"

namespace player_test {
namespace {

class CatAnimEventsTest : public PlayerTest {
 protected:
  CatAnimEventsTest() {
    eng::SceneObject* o = world().CreateObject("Jumper");
    controller = o->Add<eng::AnimationController>();
    controller->controller = "test/cat";
    events = o->Add<game::CatAnimEvents>();
    // The take-off replay starts the jump at this time. With a clip one second long, 0.25 seconds
    // is also a normalized time of 0.25, which the first test relies on.
    events->timeStartJump = 0.25f;
  }
  eng::AnimationController* controller = nullptr;
  game::CatAnimEvents* events = nullptr;
};

TEST_F(CatAnimEventsTest, EachReplayActsOnceWhileItsSegmentIsTheLast) {
  Frame();
  events->PlayJumpBegin();
  Frame();
  EXPECT_TRUE(controller->CurrentState().IsName("CatJump60"));
  // Lets the state play on well past its beginning, so that a replay would show up as a smaller
  // time than the one saved here.
  Frames(20);
  const float playedOn = controller->CurrentState().normalizedTime;
  events->PlayJumpBegin();  // the segment is already "JumpBegin": no replay
  Frame();
  EXPECT_GT(controller->CurrentState().normalizedTime, playedOn);
  // The log has one record for each call and another for each replay that acted, so two calls with
  // one replay give 2 and 1.
  EXPECT_EQ(log.Count("PlayJumpBegin"), 2);
  EXPECT_EQ(log.Count("PlayingJumpBegin"), 1);

  events->PlayJumpStart();
  Frame();
  EXPECT_NEAR(controller->CurrentState().normalizedTime, 0.25f + kDt, 2 * kDt) << "a one-second jump clip";
  events->PlayJumpStart();
  EXPECT_EQ(log.Count("PlayingJumpStart"), 1);
  EXPECT_EQ(events->currentSegment, "JumpStart");
}

TEST_F(CatAnimEventsTest, FrameCallbacksLabelTheSegmentFreezeTheJumpAndTellSubscribers) {
  Frame();
  std::vector<std::string> heard;
  events->OnStartJump.push_back([&] { heard.push_back("start"); });
  events->OnTopReached.push_back([&] { heard.push_back("top"); });
  events->OnTopReached.push_back([&] { heard.push_back("top again"); });
  events->OnGroundReached.push_back([&] { heard.push_back("ground"); });
  struct Case {
    std::function<void()> callback;
    const char* segment;
  };
  const Case cases[] = {{[&] { events->StartJumpFrame(); }, "JumpBegin"},
                        {[&] { events->TopReachedFrame(); }, "JumpStart"},
                        {[&] { events->GroundReachedFrame(); }, "JumpMiddle"}};
  for (const Case& c : cases) {
    // Set back to 1 before every callback, so that the 0 below can only come from the callback
    // just made, not from the one before.
    controller->SetFloat("jump_speed", 1);
    c.callback();
    EXPECT_EQ(events->currentSegment, c.segment);
    EXPECT_EQ(controller->GetFloat("jump_speed"), 0);
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"start", "top", "top again", "ground"}));

  // Right after the top the take-off replay is ignored and the jump stays frozen.
  events->TopReachedFrame();
  // TopReachedFrame has just set the segment to "JumpStart", which is this replay's own segment,
  // so the call does nothing and the speed stays 0. PlayJumpBegin below finds a different segment,
  // so it acts and sets the speed back to 1.
  events->PlayJumpStart();
  EXPECT_EQ(controller->GetFloat("jump_speed"), 0);
  events->PlayJumpBegin();
  EXPECT_EQ(controller->GetFloat("jump_speed"), 1);
}

TEST_F(CatAnimEventsTest, ThePlayingFlagFollowsTheJumpStateWhateverTheTargetName) {
  // The name decides which state the replay plays, but not which state the flag watches. So
  // "Other" plays below with the flag still false, and the flag turns true only once "CatJump60"
  // is playing.
  events->targetStateName = "Other";
  Frame();
  EXPECT_FALSE(events->targetStatePlaying);
  events->PlayJumpBegin();
  Frame();
  Frame();
  EXPECT_TRUE(controller->CurrentState().IsName("Other"));
  EXPECT_FALSE(events->targetStatePlaying);
  controller->Play("CatJump60");
  Frame();
  Frame();
  EXPECT_TRUE(events->targetStatePlaying);
  // The margin of one and a half frames allows the copied time to be a frame behind the
  // controller's.
  EXPECT_NEAR(events->targetTime, controller->CurrentState().normalizedTime, kDt * 1.5f);
}

}  // namespace
}  // namespace player_test
