// The controller at play: transitions, triggers, time, speed, cross-fades,
// events, enabling, and parameters it does not have.
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/animation/AnimationFixture.h"
#include "platform/base/Trace.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiImage.h"

using namespace eng;

namespace {

// Counts the clip events that reach it.
class Pinger : public Component {
 public:
  int pings = 0;
  // Keeps the arguments in call order, so a test can check the sequence of events as well as their
  // number.
  std::vector<int> args;
  void Ping() { ++pings; }
  void Note(int value) { args.push_back(value); }
  // Deactivates the object whose controller is still delivering events, which lets a test change
  // the active state from inside an update.
  void Vanish() { Object().SetActive(false); }
};

// Plays a state on its first child's controller as soon as it is enabled.
class ChildPlayer : public Component {
 public:
  // Needs the child to exist already, with its controller on it, since neither pointer is checked.
  // The last argument is a normalised start: 0.5 means half-way through the clip, not half a
  // second.
  void OnEnable() override { Object().Child(0)->Get<AnimationController>()->Play("Spin", 0, 0.5f); }
};

// The global below runs this constructor during static initialisation, before any test loads a
// clip. The strings given to Op are the names that the "call" entries of clip events use, so
// renaming one means changing the clips too.
struct Registration {
  Registration() {
    TypeRegistry::Get().Add<Pinger>("AnimPinger", [](auto& b) {
      b.Op("Ping", &Pinger::Ping);
      b.Op("Note", &Pinger::Note);
      b.Op("Vanish", &Pinger::Vanish);
    });
    TypeRegistry::Get().Add<ChildPlayer>("AnimChildPlayer");
  }
} g_registration;

// Idle, Run and Spin loop for half a second (2, 4 and 4 frames); Jump and
// Fall play 4 frames over one second once. Spin's speed follows "run_speed";
// Spin and Fall have no way out.
const char* kBasic = R"({
  "parameters": [
    {"name": "Moving", "type": "bool"},
    {"name": "Jump", "type": "trigger"},
    {"name": "run_speed", "type": "float", "default": 1},
    {"name": "Lives", "type": "int", "default": 3}
  ],
  "layers": [{
    "default": "Idle",
    "states": [
      {"name": "Idle", "clip": "clips/idle", "transitions": [
        {"to": "Run", "conditions": [{"parameter": "Moving", "equals": true}]},
        {"to": "Jump", "conditions": [{"parameter": "Jump"}]}]},
      {"name": "Run", "clip": "clips/run", "transitions": [
        {"to": "Idle", "conditions": [{"parameter": "Moving", "equals": false}]}]},
      {"name": "Jump", "clip": "clips/jump", "transitions": [
        {"to": "Idle", "exitTime": 1},
        {"to": "Run", "conditions": [{"parameter": "Jump"}]}]},
      {"name": "Spin", "clip": "clips/run", "speedParameter": "run_speed"},
      {"name": "Fall", "clip": "clips/jump"},
      {"name": "Dead"}
    ],
    "anyState": [{"to": "Dead", "conditions": [{"parameter": "Lives", "less": 1}]}]
  }]
})";

// FramesClip takes the frame count and then the frame rate, and the two give the length: idle is 2
// / 4 = 0.5 s, run 4 / 8 = 0.5 s and jump 4 / 4 = 1 s. Many expected times and sprites below
// follow from these numbers. The clips and the controller are provided here, before a test calls
// Animated.
class AnimationControllerTest : public testing_support::AnimationTest {
 protected:
  AnimationControllerTest() {
    Provide("clips/idle", FramesClip("idle", 2, 4, true));
    Provide("clips/run", FramesClip("run", 4, 8, true));
    Provide("clips/jump", FramesClip("jump", 4, 4, false));
    Provide("ctl/basic", kBasic);
  }
  // During a cross-fade this is already the state being faded to, not the one being left.
  std::string State(AnimationController* c) const { return c->CurrentState().name; }
};

TEST_F(AnimationControllerTest, BoolDrivenTransitionsGoBothWays) {
  auto* c = Animated("ctl/basic");
  Frame();
  EXPECT_EQ(State(c), "Idle");
  EXPECT_EQ(Shown(), "idle_0");
  c->SetBool("Moving", true);
  Frame();
  EXPECT_EQ(State(c), "Run");
  EXPECT_EQ(Shown(), "run_0");
  c->SetBool("Moving", false);
  Frame();
  EXPECT_EQ(State(c), "Idle");
  EXPECT_EQ(log.CountLevel(LogLevel::Warning) + log.CountLevel(LogLevel::Error), 0);
}

TEST_F(AnimationControllerTest, ExitTimeTransitionLeavesWhenTheClipEnds) {
  auto* c = Animated("ctl/basic");
  c->Play("Jump");
  // Fifty-nine frames stop just short of the one-second clip's end, where jump_3 has been showing
  // since 0.75 s. The next frame reaches normalised time 1 and takes the exit.
  Frames(59);
  EXPECT_EQ(State(c), "Jump");
  EXPECT_EQ(Shown(), "jump_3");
  Frame();
  EXPECT_EQ(State(c), "Idle");
}

TEST_F(AnimationControllerTest, ExitTimeOnALoopingStateWaitsForTheNextPassOverIt) {
  Provide("clips/loop", FramesClip("loop", 4, 4, true));
  Provide("ctl/loopexit", R"({"parameters": [{"name": "Go", "type": "bool"}],
    "layers": [{"states": [
      {"name": "A", "clip": "clips/loop", "transitions": [
        {"to": "B", "exitTime": 0.5, "conditions": [{"parameter": "Go", "equals": true}]}]},
      {"name": "B"}]}]})");
  auto* c = Animated("ctl/loopexit");
  // The clip lasts one second, so seven steps reach 0.7.
  Frames(7, 0.1f);  // past 0.5 with the condition still false
  c->SetBool("Go", true);
  // The condition now holds and the time goes from 0.7 to 1.4 without crossing a half. Being later
  // than 0.5 is not enough: the exit needs an update that passes 0.5 within some loop, and the
  // next such point is 1.5.
  Frames(7, 0.1f);
  EXPECT_EQ(State(c), "A");
  EXPECT_NEAR(c->CurrentState().normalizedTime, 1.4f, 1e-4f);
  Frames(2, 0.1f);  // over 1.5
  EXPECT_EQ(State(c), "B");
}

TEST_F(AnimationControllerTest, ATriggerFiresOneTransitionAndIsConsumed) {
  auto* c = Animated("ctl/basic");
  c->SetTrigger("Jump");
  // A pending trigger can be read like a bool, which shows here that it is set until a transition
  // takes it.
  EXPECT_TRUE(c->GetBool("Jump"));
  Frame();
  EXPECT_EQ(State(c), "Jump");
  EXPECT_FALSE(c->GetBool("Jump"));
  // Still set, it would take Jump on to Run.
  Frames(5);
  EXPECT_EQ(State(c), "Jump");
  c->SetTrigger("Jump");
  // Moving is false, so Run has a way back to Idle open at once. Run is still the state after this
  // frame because an update does not chain a second transition onto the first.
  Frame();
  EXPECT_EQ(State(c), "Run");
}

TEST_F(AnimationControllerTest, AnyStateTransitionDoesNotRestartTheStateItLeadsTo) {
  auto* c = Animated("ctl/basic");
  c->SetBool("Moving", true);
  Frame();
  c->SetInteger("Lives", 0);
  Frame();
  EXPECT_EQ(State(c), "Dead");
  // Lives stays below 1, so the any-state condition holds on each of these frames. If it restarted
  // Dead, the time would keep falling back to 0. Instead 30 steps of 0.1 s add up to 3.0, as a
  // state without a clip counts one second as its length. The tolerance also rules out time
  // carried over from the frame that made the switch.
  Frames(30, 0.1f);
  EXPECT_EQ(State(c), "Dead");
  EXPECT_NEAR(c->CurrentState().normalizedTime, 3.0f, 1e-4f);
}

TEST_F(AnimationControllerTest, NormalisedTimeGrowsPastOneOnALoopingStateWhileTheClipWraps) {
  auto* c = Animated("ctl/basic");
  c->Play("Spin");
  // 1.25 s / 0.5 s gives the normalised 2.5. The clip itself is half-way through its third pass,
  // at 0.25 s, and at 8 frames a second that is index 2, run_2.
  Frames(25, 0.05f);  // 1.25 s of a half-second clip
  const StateInfo s = c->CurrentState();
  EXPECT_TRUE(s.IsName("Spin"));
  EXPECT_NEAR(s.normalizedTime, 2.5f, 1e-4f);
  EXPECT_TRUE(s.loop);
  EXPECT_FLOAT_EQ(s.length, 0.5f);
  EXPECT_EQ(Shown(), "run_2");
}

// A looping clip's time within its pass is fmod's to the bit, far into a run
// and at pass boundaries, where a rounded quotient misses by one.
TEST(ClipTime, ALoopWrapsExactlyAsFmod) {
  // The hand-picked pairs cover exact boundaries, lengths such as 0.1 that binary cannot hold
  // exactly, times too large for a quotient to keep its fraction, the smallest positive double and
  // negative times.
  std::vector<std::pair<double, double>> cases = {{0, 0.5}, {0.5, 0.5}, {0.49999999999, 0.5}, {1.5, 0.5},
                                                  {0.3, 0.1}, {0.7, 0.1}, {1e15 + 0.25, 0.5}, {1e300, 0.3},
                                                  {5e-324, 1e-3}, {-0.25, 0.5}, {-7.1, 0.3}};
  // A fixed seed gives the same cases on each run, so a failure can be repeated.
  std::mt19937_64 random(3);
  std::uniform_real_distribution<double> length(1e-3, 3), time(0, 4000);
  for (int i = 0; i < 20000; ++i) cases.push_back({time(random), length(random)});
  for (int i = 1; i < 2000; ++i) cases.push_back({i * 0.1, 0.1});  // lands near a boundary
  Clip clip;
  clip.loop = true;
  for (const auto& [t, length] : cases) {
    clip.length = length;
    double want = std::fmod(t, length);
    // fmod keeps the sign of its first argument, while a time within a pass must not be negative:
    // -0.25 in passes of 0.5 gives -0.25, which becomes 0.25.
    if (want < 0) want += length;
    const double got = clip.LocalTime(t);
    // Comparing bytes is stricter than ==, which would accept 0.0 for -0.0.
    EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << t << " in passes of " << length;
  }
}

TEST_F(AnimationControllerTest, ASpeedParameterOfZeroFreezesTheStateAndOneResumesIt) {
  auto* c = Animated("ctl/basic");
  c->Play("Spin");
  // 0.2 s of a half-second clip, so the state stands at 0.4.
  Frames(4, 0.05f);
  const float before = c->CurrentState().normalizedTime;
  const std::string shown = Shown();
  c->SetFloat("run_speed", 0);
  Frames(10, 0.05f);
  // Compared exactly, because a speed of 0 must add nothing at all, not merely very little.
  EXPECT_EQ(c->CurrentState().normalizedTime, before);
  EXPECT_EQ(Shown(), shown);
  c->SetFloat("run_speed", 1);
  Frame(0.05f);
  EXPECT_NEAR(c->CurrentState().normalizedTime, before + 0.1f, 1e-4f);
  c->SetFloat("run_speed", 3);
  // 0.05 s at speed 3 counts as 0.15 s, or 0.3 of the clip, on top of the 0.1 gained at speed 1.
  Frame(0.05f);
  EXPECT_NEAR(c->CurrentState().normalizedTime, before + 0.4f, 1e-4f);
}

TEST_F(AnimationControllerTest, StartTimesLandInTheClipWrappingOnlyWhenItLoops) {
  struct Case {
    const char* state;
    float seconds, start, normalized;
    const char* shown;
  };
  const Case cases[] = {
      {"Jump", 0, 0.5f, 0.5f, "jump_2"},   // a cross-fade of 0 switches at once, mid-clip
      {"Spin", 0, 2.25f, 0.25f, "run_1"},  // wraps into a looping clip
      {"Fall", 0, 3, 1, "jump_3"},         // holds at the end of another
      {"Spin", 0, -0.25f, 0.75f, "run_3"},
  };
  for (const Case& k : cases) {
    auto* c = Animated("ctl/basic");
    c->CrossFade(k.state, k.seconds, 0, k.start);
    EXPECT_EQ(State(c), k.state);
    EXPECT_NEAR(c->CurrentState().normalizedTime, k.normalized, 1e-5f) << k.state << " at " << k.start;
    EXPECT_FALSE(c->IsInTransition());
    // A frame of no duration writes the sprite without moving the time that was just checked.
    Frame(0);
    EXPECT_EQ(Shown(), k.shown) << k.state << " at " << k.start;
    Destroy(&c->Object());
  }
}

// Red and Blue tint the renderer and show one frame each.
const char* kColours = R"({"layers": [{"states": [
  {"name": "Red", "clip": "clips/red"}, {"name": "Blue", "clip": "clips/blue"}]}]})";

TEST_F(AnimationControllerTest, ACrossFadeMixesTracksByItsWeightAndSwitchesFramesHalfWay) {
  Provide("clips/red", R"({"loop": true, "frames": ["red_0"],
    "tracks": [{"property": "renderer.color", "keys": [[0, [1, 0, 0, 1]]]}]})");
  // This colour has three components and no alpha; the check for an alpha of 1 in the middle of
  // the blend relies on it being read as opaque.
  Provide("clips/blue", R"({"loop": true, "frames": ["blue_0"],
    "tracks": [{"property": "renderer.color", "keys": [[0, [0, 0, 1]]]}]})");
  Provide("ctl/colours", kColours);
  auto* c = Animated("ctl/colours");
  Frame();
  c->CrossFade("Blue", 1.0f);
  EXPECT_TRUE(c->IsInTransition());
  EXPECT_EQ(State(c), "Blue");

  // A quarter of the one-second fade gives Blue a weight of 0.25 and leaves Red 0.75. Colours mix
  // by weight but sprites cannot, so the frame stays with Red while Blue weighs less than half.
  Frame(0.25f);
  EXPECT_NEAR(renderer->color.r, 0.75f, 1e-5f);
  EXPECT_NEAR(renderer->color.b, 0.25f, 1e-5f);
  EXPECT_EQ(Shown(), "red_0");
  std::vector<ClipWeight> clips;
  c->CurrentClips(clips);
  ASSERT_EQ(clips.size(), 2u);
  // The incoming clip is listed first: 0.25 is Blue's weight, not Red's.
  EXPECT_NEAR(clips[0].weight, 0.25f, 1e-5f);

  // At a weight of exactly 0.5 the sprite already belongs to the incoming state.
  Frame(0.25f);  // the middle of the blend
  EXPECT_NEAR(renderer->color.r, 0.5f, 1e-5f);
  EXPECT_NEAR(renderer->color.b, 0.5f, 1e-5f);
  EXPECT_EQ(renderer->color.a, 1);
  EXPECT_EQ(Shown(), "blue_0");

  Frames(2, 0.25f);
  EXPECT_FALSE(c->IsInTransition());
  EXPECT_EQ(renderer->color, Color(0, 0, 1, 1));
}

TEST_F(AnimationControllerTest, ALaterLayerOverridesByItsWeightAndPlaysOnItsOwn) {
  Provide("clips/red", R"({"tracks": [{"property": "renderer.color", "keys": [[0, [1, 0, 0, 1]]]}]})");
  Provide("clips/blue", R"({"tracks": [{"property": "renderer.color", "keys": [[0, [0, 0, 1, 1]]]}]})");
  // The second layer starts in Off, which has no clip and so leaves the first layer's red
  // untouched in spite of the layer's weight of 0.5.
  Provide("ctl/layers", R"({"layers": [
    {"states": [{"name": "Red", "clip": "clips/red"}]},
    {"weight": 0.5, "states": [{"name": "Off"}, {"name": "Blue", "clip": "clips/blue"}]}]})");
  auto* c = Animated("ctl/layers");
  Frame();
  EXPECT_EQ(renderer->color, Color(1, 0, 0, 1));
  // The second argument is the layer. Only that layer changes state, and its blue is laid over the
  // red at half strength: 0.5 red and 0.5 blue.
  c->Play("Blue", 1);
  Frame();
  EXPECT_EQ(c->CurrentState(0).name, "Red");
  EXPECT_EQ(c->CurrentState(1).name, "Blue");
  EXPECT_NEAR(renderer->color.r, 0.5f, 1e-6f);
  EXPECT_NEAR(renderer->color.b, 0.5f, 1e-6f);
  EXPECT_EQ(c->LayerCount(), 2);
}

// Loop: one second, an event half-way. Once: one second, events at 0 and 0.5.
class AnimationEventTest : public AnimationControllerTest {
 protected:
  AnimationEventTest() {
    Provide("clips/loop", FramesClip("loop", 2, 2, true, R"(, "events": [{"time": 0.5, "call": "Ping"}])"));
    Provide("clips/once", FramesClip("once", 2, 2, false,
                                     R"(, "events": [{"time": 0, "call": "Note", "argument": 1},
                                                     {"time": 0.5, "call": "Note", "argument": 2}])"));
    // Both events lie close enough together for one long frame to cross them, with the one that
    // deactivates the object first.
    Provide("clips/vanish", R"({"length": 1, "events": [{"time": 0.2, "call": "Vanish"}, {"time": 0.3, "call": "Ping"}]})");
    Provide("ctl/events", R"({"layers": [{"states": [
      {"name": "Loop", "clip": "clips/loop"}, {"name": "Once", "clip": "clips/once"},
      {"name": "Vanish", "clip": "clips/vanish"}]}]})");
    controller = Animated("ctl/events");
    // Events call operations on components of the controller's object, so the Pinger has to be
    // there before the first frame can fire one.
    pinger = controller->Object().Add<Pinger>();
  }
  AnimationController* controller;
  Pinger* pinger;
};

TEST_F(AnimationEventTest, EventsFireOncePerPassAlsoWhenALongFrameSkipsPastThem) {
  Frame(0.3f);
  EXPECT_EQ(pinger->pings, 0);
  // One update must walk through the passes it skips rather than look only at where it ends, or
  // the event at 0.5 would be lost.
  Frame(2.0f);  // to 2.3 s: over 0.5 and 1.5
  EXPECT_EQ(pinger->pings, 2);
  Frame(0.1f);
  EXPECT_EQ(pinger->pings, 2);
  Frame(0.2f);  // over 2.5
  EXPECT_EQ(pinger->pings, 3);
  // With the clock's scale at 0, frames go by but clip time stays at 2.6 s, so no event comes due.
  engine.GetClock().SetScale(0);
  Frames(10, 0.5f);
  EXPECT_EQ(pinger->pings, 3);
  engine.GetClock().SetScale(1);
  // From 2.6 s to 3.6 s, over the event at 3.5 alone.
  Frames(60, 1.0f / 60);  // one more second
  EXPECT_EQ(pinger->pings, 4);
}

TEST_F(AnimationEventTest, AClipThatPlaysOnceFiresEachEventOnceFromItsStart) {
  controller->Play("Once");
  // The event at time 0 has to fire on the first update, although the time does not cross it from
  // below.
  Frame();
  EXPECT_EQ(pinger->args, std::vector<int>({1}));
  // Far beyond the one-second length: the clip holds its end, and neither holding nor reaching it
  // repeats an event.
  Frames(200);
  EXPECT_EQ(pinger->args, std::vector<int>({1, 2}));
}

TEST_F(AnimationEventTest, AnEventThatDeactivatesItsObjectEndsThePass) {
  controller->Play("Vanish");
  // This single update passes both 0.2 and 0.3. Vanish comes first, so the Ping behind it must be
  // dropped although its time was reached.
  Frame(0.5f);
  EXPECT_FALSE(controller->Object().ActiveSelf());
  EXPECT_EQ(pinger->pings, 0);
  // The controller leaves the system's live set while its own update is still under way, so that
  // update has to cope with the set changing beneath it.
  EXPECT_EQ(AnimationSystem::LiveCount(), 0u);
}

// A loop of no length (or one a frame rate beyond float range makes) would
// fire its events millions of times a frame: a pass lasts at least
// Clip::kMinLength and an update fires at most Clip::kMaxPassesPerUpdate.
TEST_F(AnimationControllerTest, ATinyLoopFiresItsEventsABoundedNumberOfTimesAFrame) {
  // Three ways to a vanishing length: a tiny one, one at the bottom of float's range, and one that
  // follows from the frame rate, 2 / 3e38 ≈ 7e-39 s.
  const std::vector<std::string> clips = {
      R"({"loop": true, "length": 1e-12, "events": [{"time": 0, "call": "Ping"}]})",
      R"({"loop": true, "length": 1e-45, "events": [{"time": 0, "call": "Ping"}]})",
      R"({"loop": true, "frameRate": 3e38, "frames": ["a_0", "a_1"], "events": [{"time": 0, "call": "Ping"}]})",
  };
  for (const std::string& clip : clips) {
    SCOPED_TRACE(clip);
    // The rounds reuse the same two asset paths, so what the library has loaded is cleared first;
    // otherwise a later round could test the clip of an earlier one.
    AnimationLibrary::Clear();
    Provide("clips/tiny", clip);
    Provide("ctl/tiny", R"({"layers": [{"states": [{"name": "Spin", "clip": "clips/tiny"}]}]})");
    AnimationController* c = Animated("ctl/tiny");
    Pinger* pinger = c->Object().Add<Pinger>();
    Frames(10, 1.0f / 60);
    // The limit must bound the events, not silence them.
    EXPECT_GT(pinger->pings, 0);
    EXPECT_LE(pinger->pings, 10 * Clip::kMaxPassesPerUpdate);
    // The eleventh update. Its length makes no difference to the limit, which counts passes per
    // update and not per second.
    Frame(1000.0f);  // a frame of a thousand seconds
    EXPECT_LE(pinger->pings, 11 * Clip::kMaxPassesPerUpdate);
    world().Destroy(&c->Object());
    Frame();
  }
}

TEST_F(AnimationControllerTest, AFrameIndexBeyondTheFramesOrNotANumberPicksAnEnd) {
  Clip clip;
  clip.frameRate = 3e38f;
  clip.frames = {std::make_shared<testing_support::NamedSprite>("a_0"),
                 std::make_shared<testing_support::NamedSprite>("a_1")};
  // 1e30 × 3e38 is far beyond any integer type, and converting such a value, or a NaN, to an
  // integer is undefined behaviour in C++. The index therefore has to be limited while it is still
  // floating point. NaN picks the first frame.
  EXPECT_EQ(clip.FrameAt(1e30), &clip.frames.back());
  EXPECT_EQ(clip.FrameAt(std::numeric_limits<double>::quiet_NaN()), &clip.frames.front());
  EXPECT_EQ(clip.FrameAt(-1e30), &clip.frames.front());
}

TEST_F(AnimationControllerTest, APlayAskedRightAfterActivationOutlastsTheResetToTheDefault) {
  auto* c = Animated("ctl/basic");
  c->Play("Run", 0, 0.5f);
  // Without this, Run's transition on Moving being false would lead straight back to Idle.
  c->SetBool("Moving", true);
  Frame();
  // Activating again starts over: default state and parameters.
  c->Object().SetActive(false);
  // Activation resets the controller within this call, so the state and the parameter can be
  // checked without running a frame.
  c->Object().SetActive(true);
  EXPECT_EQ(State(c), "Idle");
  EXPECT_FALSE(c->GetBool("Moving"));
  c->Object().SetActive(false);
  c->Object().SetActive(true);
  // Asked after the reset but before the first update, which must not put the default state back
  // over it. Half of the one-second Jump is 0.5 s × 4 = frame 2.
  c->CrossFade("Jump", 0, 0, 0.5f);
  Frame(0);
  EXPECT_EQ(State(c), "Jump");
  EXPECT_EQ(Shown(), "jump_2");
}

TEST_F(AnimationControllerTest, APlayFromAParentsEnableReachesAChildNotYetEnabled) {
  SceneObject* parent = world().CreateObject("Parent");
  // Kept inactive while the hierarchy is built, so that no enable hook runs before the child and
  // its controller exist.
  parent->SetActive(false);
  parent->Add<ChildPlayer>();
  auto* c = Animated("ctl/basic", "Child", parent);
  parent->SetActive(true);  // the parent's hooks run before the child's reset
  EXPECT_EQ(State(c), "Spin");
  EXPECT_NEAR(c->CurrentState().normalizedTime, 0.5f, 1e-5f);
  // The start of 0.5 is 0.25 s into the clip, which at 8 frames a second is run_2. The child's own
  // reset, coming after the request, must not have discarded it.
  Frame(0);
  EXPECT_EQ(Shown(), "run_2");
}

TEST_F(AnimationControllerTest, ADisabledControllerOrOneOnAnInactiveObjectDoesNotAdvance) {
  auto* c = Animated("ctl/basic");
  c->Play("Spin");
  Frames(3, 0.05f);
  const float at = c->CurrentState().normalizedTime;
  c->SetEnabled(false);
  Frames(5, 0.05f);
  EXPECT_EQ(c->CurrentState().normalizedTime, at);
  c->SetEnabled(true);
  // An explicit start gives the second half of the test a known time, whatever enabling did to the
  // old one.
  c->Play("Spin", 0, 0.2f);
  SceneObject* parent = world().CreateObject("Holder");
  c->Object().SetParent(parent);
  // Only the parent is switched off. The controller's object is inactive through it, which must
  // stop the time just as well.
  parent->SetActive(false);
  Frames(5, 0.05f);
  EXPECT_NEAR(c->CurrentState().normalizedTime, 0.2f, 1e-5f);
}

TEST_F(AnimationControllerTest, AParameterItDoesNotHaveIsAWarningOnceAndNeverACrash) {
  auto* c = Animated("ctl/basic");
  for (int i = 0; i < 3; ++i) {
    c->SetBool("Nope", true);
    c->SetFloat("Moving", 1);  // the name exists, as a bool
    c->SetTrigger("Nope");
    c->Play("Nowhere");
    Frame();
  }
  // Twelve faulty calls give four warnings, one for each distinct mistake: the bool Nope, the
  // float Moving, the trigger Nope and the state Nowhere. The kind counts along with the name, as
  // Nope is reported for both kinds.
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 4);
  EXPECT_TRUE(log.Contains("animation: 'Cat' has no bool parameter 'Nope' (controller 'ctl/basic')"));
  EXPECT_TRUE(Warned("'Nowhere'"));
  // The float write to a bool parameter was refused, not converted.
  EXPECT_FALSE(c->GetBool("Moving"));
  EXPECT_TRUE(c->HasParameter("Moving", ParamType::Bool));
  EXPECT_FALSE(c->HasParameter("Moving", ParamType::Float));
  EXPECT_EQ(c->Parameters().size(), 4u);
  EXPECT_EQ(State(c), "Idle");

  // A controller whose asset cannot be loaded still accepts calls. It logs an error and has no
  // current state, hence the empty name.
  auto* none = Animated("ctl/absent", "Ghost");
  none->SetTrigger("Jump");
  Frame();
  EXPECT_TRUE(log.ContainsError("ctl/absent"));
  EXPECT_EQ(none->CurrentState().name, "");
}

// Turns each parameter record into one line of "name=value " pairs, with a space after the last
// one too, which the expected strings repeat. Other kinds of record are skipped. A value of a type
// not handled here becomes "?", so an unexpected float record would still show up as an extra
// line.
class ParamTrace : public TraceSink {
 public:
  std::vector<std::string> lines;
  void Record(std::string_view kind, std::initializer_list<TraceField> fields) override {
    if (kind != "param") return;
    std::string line;
    for (const auto& f : fields) {
      line += std::string(f.name) + "=";
      // The text is copied because the field holds only a view, which need not outlive this call.
      if (auto* s = std::get_if<std::string_view>(&f.value)) line += std::string(*s);
      else if (auto* b = std::get_if<bool>(&f.value)) line += *b ? "true" : "false";
      else if (auto* i = std::get_if<int64_t>(&f.value)) line += std::to_string(*i);
      else line += "?";
      line += " ";
    }
    lines.push_back(line);
  }
};

TEST_F(AnimationControllerTest, TheTraceShowsBoolAndIntChangesAndFiredTriggersButNoFloats) {
  auto* c = Animated("ctl/basic");
  ParamTrace trace;
  Trace::SetSink(&trace);
  c->SetBool("Moving", true);
  // Sets the value it already has, so it adds no line.
  c->SetBool("Moving", true);
  c->SetFloat("run_speed", 2);
  c->SetInteger("Lives", 3);  // its default: no change
  c->SetInteger("Lives", 2);
  c->SetTrigger("Jump");
  // Triggers differ from bools: setting one that is still pending is recorded again, which
  // accounts for the two equal lines at the end.
  c->SetTrigger("Jump");
  // The sink is a plain pointer to a local object, so it is taken out before that object goes out
  // of scope.
  Trace::SetSink(nullptr);
  EXPECT_EQ(trace.lines, std::vector<std::string>({"object=Cat name=Moving value=true ",
                                                   "object=Cat name=Lives value=2 ",
                                                   "object=Cat name=Jump value=true ",
                                                   "object=Cat name=Jump value=true "}));
}

TEST_F(AnimationControllerTest, TracksDriveUiElementsAndChildObjectsByPath) {
  Provide("clips/newlife", R"({"length": 1, "tracks": [
    {"path": "Fill", "property": "image.fill", "keys": [[0, 0], [1, 1]]},
    {"path": "Fill", "property": "image.color", "interpolation": "constant", "keys": [[0, [1, 1, 1, 1]], [0.5, [1, 0.5, 0, 1]]]},
    {"path": "Panel", "property": "group.alpha", "keys": [[0, 1], [1, 0]]},
    {"path": "Panel/Count", "property": "text.color", "keys": [[0, [0, 0, 0, 1]], [1, [1, 1, 1, 1]]]},
    {"path": "Panel/Count", "property": "text.alpha", "keys": [[0, 0.5]]},
    {"path": "Badge", "property": "active", "keys": [[0, false], [0.5, true]]},
    {"path": "Badge", "property": "localScale", "keys": [[0, [1, 1, 1]], [1, [3, 3, 1]]]}]})");
  Provide("ctl/lives", R"({"layers": [{"states": [{"name": "NewLife", "clip": "clips/newlife"}]}]})");
  SceneObject* lives = world().CreateObject("Lives");
  // Inactive until the children, their components and the controller's path are in place, so that
  // the controller starts with its asset named and its targets present.
  lives->SetActive(false);
  auto* fill = world().CreateObject("Fill", lives)->Add<UiImage>();
  SceneObject* panel = world().CreateObject("Panel", lives);
  auto* group = panel->Add<CanvasGroup>();
  auto* count = world().CreateObject("Count", panel)->Add<TextLabel>();
  SceneObject* badge = world().CreateObject("Badge", lives);
  auto* c = lives->Add<AnimationController>();
  c->controller = "ctl/lives";
  lives->SetActive(true);

  // The linear tracks are a quarter of the way along. The constant one holds white until its key
  // at 0.5.
  Frame(0.25f);
  EXPECT_NEAR(fill->fillAmount, 0.25f, 1e-5f);
  EXPECT_EQ(fill->color, Color::White());
  EXPECT_NEAR(group->alpha, 0.75f, 1e-5f);
  EXPECT_NEAR(count->color.r, 0.25f, 1e-5f);
  // The colour track alone would give an alpha of 1; the separate alpha track, listed after it,
  // decides.
  EXPECT_NEAR(count->color.a, 0.5f, 1e-5f);
  EXPECT_FALSE(badge->ActiveSelf());
  // At 0.75 s the keys at 0.5 have passed, so the badge is switched on, found by its path although
  // it was inactive. Its scale is 1 + 2 × 0.75 = 2.5.
  Frame(0.5f);
  EXPECT_EQ(fill->color, Color(1, 0.5f, 0, 1));
  EXPECT_TRUE(badge->ActiveSelf());
  EXPECT_NEAR(badge->GetTransform().LocalScale().x, 2.5f, 1e-5f);
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);
}

}  // namespace
