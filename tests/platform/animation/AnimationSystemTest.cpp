// The walk over the running controllers: plain loops stepped from their
// records, what changes under them (a new path, a new speed, receivers and
// targets that come and go), and controllers joining and leaving mid-walk.
#include <string>
#include <vector>

#include "platform/animation/AnimationFixture.h"

using namespace eng;

namespace {

// Counts the clip's calls; may also stop, start or make other animators.
class Counter : public Component {
 public:
  int ticks = 0;
  std::vector<AnimationController*> toStop;
  std::vector<AnimationController*> toStart;
  std::vector<SceneObject*> toMake;  // parents of new animated objects
  void Tick() {
    ++ticks;
    for (AnimationController* c : toStop) c->SetEnabled(false);
    for (AnimationController* c : toStart) c->SetEnabled(true);
    for (SceneObject* parent : toMake) {
      SceneObject* o = GetWorld().CreateObject("Joiner", parent);
      o->Add<SpriteRenderer>();
      o->Add<AnimationController>()->controller = "ctl/loop";
    }
    toStop.clear();
    toStart.clear();
    toMake.clear();
  }

 private:
  World& GetWorld() { return Object().GetWorld(); }
};

struct Registration {
  Registration() { TypeRegistry::Get().Add<Counter>("AnimCounter", [](auto& b) { b.Op("Tick", &Counter::Tick); }); }
} g_registration;

class AnimationSystemTest : public testing_support::AnimationTest {
 protected:
  AnimationSystemTest() {
    // Four frames at 8 a second: half a second a pass, a call at 0.3 s.
    Provide("clips/loop", FramesClip("loop", 4, 8, true, R"(, "events": [{"time": 0.3, "call": "Tick"}])"));
    Provide("clips/other", FramesClip("other", 2, 4, true));
    Provide("ctl/loop", R"({"parameters": [{"name": "speed", "type": "float", "default": 1}],
      "layers": [{"states": [{"name": "Loop", "clip": "clips/loop", "speedParameter": "speed"}]}]})");
    Provide("ctl/other", R"({"layers": [{"states": [{"name": "Other", "clip": "clips/other"}]}]})");
  }
  static float Time(const AnimationController* c) { return c->CurrentState().normalizedTime; }
};

TEST_F(AnimationSystemTest, ALoopFollowsItsSpeedAndANewPathLoadsAtTheNextFrame) {
  AnimationController* c = Animated("ctl/loop");
  Frames(2, 0.125f);  // one frame of the clip each
  EXPECT_EQ(Shown(), "loop_2");
  c->SetFloat("speed", 0);
  Frames(3, 0.125f);
  EXPECT_EQ(Shown(), "loop_2");
  c->SetFloat("speed", 2);
  Frame(0.125f);
  EXPECT_EQ(Shown(), "loop_0");  // two clip frames on: wrapped
  c->controller = "ctl/other";
  ASSERT_NE(c->Asset(), nullptr);
  EXPECT_EQ(c->Asset()->path, "ctl/loop");  // not yet
  Frame(0.25f);
  ASSERT_NE(c->Asset(), nullptr);
  EXPECT_EQ(c->Asset()->path, "ctl/other");
  EXPECT_TRUE(c->CurrentState().IsName("Other"));
  EXPECT_EQ(Shown(), "other_1");
  c->controller = "ctl/other";  // the same path again changes nothing
  Frame(0.25f);
  EXPECT_EQ(Shown(), "other_0");
}

TEST_F(AnimationSystemTest, EventsReachTheReceiversTheObjectHasWhenTheyFire) {
  AnimationController* c = Animated("ctl/loop");
  auto* first = c->Object().Add<Counter>();
  Frames(4, 0.1f);  // over 0.3
  EXPECT_EQ(first->ticks, 1);
  auto* second = c->Object().Add<Counter>();
  Frames(5, 0.1f);  // over 0.8
  EXPECT_EQ(first->ticks, 2);
  EXPECT_EQ(second->ticks, 1);
  world().Destroy(first);
  Frames(5, 0.1f);  // over 1.3
  EXPECT_EQ(second->ticks, 2);
  world().Destroy(second);
  Frames(5, 0.1f);  // over 1.8: nobody answers, as a message would tell
  EXPECT_TRUE(log.Contains("no component of 'Cat' answers the message 'Tick'"));
}

TEST_F(AnimationSystemTest, ARendererThatGoesStopsBeingWrittenAndTheLoopRunsOn) {
  AnimationController* c = Animated("ctl/loop");
  auto* counter = c->Object().Add<Counter>();
  Frame(0.125f);
  world().Destroy(renderer);
  renderer = nullptr;
  Frames(8, 0.125f);  // its memory goes at the end of the first of them
  EXPECT_EQ(counter->ticks, 2);
  EXPECT_NEAR(Time(c), 2.25f, 1e-4f);
  world().Destroy(&c->Object());
  Frames(2, 0.125f);
  EXPECT_EQ(AnimationSystem::LiveCount(), 0u);
}

// A calls first: it stops B, starts D (stopped before), and makes E; C runs
// after B's gap. Newcomers start with the next frame; every record that moves
// when the gaps close still belongs to its controller.
TEST_F(AnimationSystemTest, TheWalkStartsNewcomersNextFrameAndNeitherSkipsNorRepeatsTheOthers) {
  AnimationController* a = Animated("ctl/loop", "A");
  AnimationController* b = Animated("ctl/loop", "B");
  AnimationController* c = Animated("ctl/loop", "C");
  AnimationController* d = Animated("ctl/loop", "D");
  d->SetEnabled(false);
  auto* caller = a->Object().Add<Counter>();
  caller->toStop = {b};
  caller->toStart = {d};
  caller->toMake = {nullptr};
  float bBefore = 0, cBefore = 0;
  for (int i = 0; i < 20 && caller->ticks == 0; ++i) {
    bBefore = Time(b);
    cBefore = Time(c);
    Frame(0.05f);
  }
  ASSERT_EQ(caller->ticks, 1);
  EXPECT_EQ(Time(b), bBefore);
  EXPECT_NEAR(Time(c) - cBefore, 0.1f, 1e-4f);  // once a frame: 0.05 s of 0.5
  EXPECT_EQ(Time(d), 0.0f);
  SceneObject* joiner = world().FindByName("Joiner");
  ASSERT_NE(joiner, nullptr);
  AnimationController* e = joiner->Get<AnimationController>();
  EXPECT_EQ(Time(e), 0.0f);
  EXPECT_EQ(AnimationSystem::LiveCount(), 4u);
  cBefore = Time(c);
  Frame(0.05f);
  EXPECT_EQ(Time(b), bBefore);
  EXPECT_NEAR(Time(c) - cBefore, 0.1f, 1e-4f);
  EXPECT_NEAR(Time(d), 0.1f, 1e-4f);
  EXPECT_NEAR(Time(e), 0.1f, 1e-4f);
  // The records moved down over B's gap: each stops and starts as itself.
  c->SetEnabled(false);
  Frame(0.05f);
  EXPECT_NEAR(Time(d), 0.2f, 1e-4f);
  EXPECT_NEAR(Time(e), 0.2f, 1e-4f);
  EXPECT_EQ(AnimationSystem::LiveCount(), 3u);
  b->SetEnabled(true);  // starts over
  Frame(0.05f);
  EXPECT_NEAR(Time(b), 0.1f, 1e-4f);
  EXPECT_NEAR(Time(e), 0.3f, 1e-4f);
}

}  // namespace
