// The scenery behaviours: lit windows, staggered rain, random mirroring,
// followers, late corrections, random flickers, ground-contact sounds and the
// layout helpers; each restarts when its object is activated again.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "hud/SoundManager.h"
#include "platform/animation/AnimationController.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Random.h"
#include "platform/base/Trace.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Clock.h"
#include "world/AudioObject.h"
#include "world/DisableOnStart.h"
#include "world/Flipper.h"
#include "world/OverrideTrans.h"
#include "world/PlayAnimRandom.h"
#include "world/SemiChild.h"
#include "world/VerticalAnimator.h"
#include "world/WindowLight.h"
#include "world/ScrollingFixture.h"

namespace scrolling_test {
namespace {

// The frames at which an animation parameter was set, from the trace.
class ParamFrames : public eng::TraceSink {
 public:
  // The sink is one global slot. The destructor clears it rather than restoring an earlier sink,
  // so two of these must not overlap, and the object has to outlive the frames it watches.
  ParamFrames() { eng::Trace::SetSink(this); }
  ~ParamFrames() override { eng::Trace::SetSink(nullptr); }
  // Keeps the clock's frame number at the moment of the record, not a field of the record. The
  // value set is not looked at, so a record that clears a parameter would count as well.
  void Record(std::string_view kind, std::initializer_list<eng::TraceField> fields) override {
    if (kind != "param") return;
    // The name is compared first because std::get throws when a field holds something other than a
    // string view, as a field with a numeric value may.
    for (const auto& f : fields)
      if (f.name == "name" && std::get<std::string_view>(f.value) == watched) frames.push_back(eng::Time::Frame());
  }
  std::string watched = "play_flick";
  std::vector<uint64_t> frames;
};

// Shared set-up for the scenery tests: small animation assets provided from memory, the
// window-light range at known values, and helpers that place windows and convert between viewport
// and world x.
class SceneryTest : public ScrollingTest {
 protected:
  SceneryTest() {
    eng::AnimationLibrary::Provide("test/rain_fall", R"({"loop": true, "length": 1})");
    eng::AnimationLibrary::Provide("test/rain", R"({"layers": [{"states": [
      {"name": "idle"}, {"name": "rain", "clip": "test/rain_fall"}]}]})");
    eng::AnimationLibrary::Provide("test/lamp", R"({"parameters": [{"name": "play_flick", "type": "trigger"}],
      "layers": [{"states": [{"name": "on"}]}]})");
    // These limits are statics shared by every window in the process. Some tests narrow them to a
    // single value, so they are set here and put back in the destructor to keep one test from
    // changing the next.
    game::WindowLight::MinScreenX = 0.4f;
    game::WindowLight::MaxScreenX = 1;
  }
  ~SceneryTest() override {
    game::WindowLight::MinScreenX = 0.4f;
    game::WindowLight::MaxScreenX = 1;
  }

  game::WindowLight* Window(eng::Vec3 at) {
    eng::SceneObject* pane = SpriteObject("Pane", {0.5f, 0.7f}, at);
    auto* light = pane->Add<game::WindowLight>();
    // The curve runs over the fraction of lightTime that has passed, not over seconds: with
    // lightTime 0.5, a window lit for 0.1 s reads it at 0.2. The dip at 0.5 makes a plain fade-in
    // fail the comparison.
    light->lightFlicker = eng::Curve({{0, 0}, {0.3f, 1}, {0.5f, 0.2f}, {1, 1}});
    light->lightTime = 0.5f;
    return light;
  }
  // Viewport x of a world x on the fixture's camera.
  float ViewportX(float x) const { return camera->WorldToViewport({x, 0, 0}).x; }
  // The inverse of ViewportX: 0 gives the left edge of the view and 1 the right edge.
  float WorldX(float viewportX) const {
    const eng::Bounds view = camera->ViewBounds();
    return view.Min().x + viewportX * view.Size().x;
  }
  // Seeds the random source so that the next draw lights a window.
  static void SeedForALight() {
    // Tries seeds in turn until one gives a first draw of at most 0.25, the one-in-four chance of
    // lighting. The caller must let nothing else draw between this call and the window's try.
    for (uint64_t seed = 1;; ++seed) {
      eng::Random::Seed(seed);
      if (eng::Random::Value() <= 0.25f) {
        // The draw that tested the seed used up its first value; seeding again makes the window
        // get that same value.
        eng::Random::Seed(seed);
        return;
      }
    }
  }
};

TEST_F(SceneryTest, AWindowOnScreenLightsUpFrameByFrameAlongItsCurve) {
  game::WindowLight::MinScreenX = game::WindowLight::MaxScreenX = 1;  // light wherever it is
  game::WindowLight* light = Window({0, 1, 0});
  auto* pane = light->Object().Get<eng::SpriteRenderer>();
  EXPECT_TRUE(pane->Enabled());
  SeedForALight();
  Frame(0.1f);  // already on screen: the try starts on the first frame and lights at once
  EXPECT_TRUE(light->RandomTry);
  EXPECT_TRUE(light->lightsOn);
  EXPECT_TRUE(pane->Enabled());
  float t = 0.1f;
  // The frame that starts the lighting also counts towards it, so after one frame of 0.1 s the
  // curve is read at 0.1 / 0.5 = 0.2, not at 0.
  EXPECT_NEAR(pane->color.a, light->lightFlicker.Evaluate(t / 0.5f), 1e-5);
  // Adding 0.1f repeatedly does not land exactly on 0.5, and the small margin keeps rounding from
  // adding a step past the end of the curve.
  while (t < 0.5f - 1e-6f) {
    Frame(0.1f);
    t += 0.1f;
    EXPECT_NEAR(pane->color.a, light->lightFlicker.Evaluate(t / 0.5f), 1e-4) << "at t = " << t;
  }
  Frames(3, 0.1f);
  EXPECT_NEAR(pane->color.a, 1, 1e-4) << "then it stays lit";
}

TEST_F(SceneryTest, AWindowDeactivatedWhileLightingIsDarkAndTriesAgain) {
  game::WindowLight::MinScreenX = game::WindowLight::MaxScreenX = 1;
  game::WindowLight* light = Window({0, 1, 0});
  auto* pane = light->Object().Get<eng::SpriteRenderer>();
  SeedForALight();
  Frames(2, 0.1f);
  ASSERT_TRUE(light->lightsOn);
  light->Object().SetActive(false);
  EXPECT_FALSE(light->lightsOn);
  EXPECT_FALSE(light->RandomTry);
  EXPECT_FALSE(pane->Enabled());
  // Kept only for the failure message below, to show where the interrupted flicker had stopped.
  const float alpha = pane->color.a;

  // The first try has already drawn from the random source, so the second needs its own seeding to
  // be sure of lighting.
  SeedForALight();
  light->Object().SetActive(true);
  EXPECT_FALSE(pane->Enabled()) << "dark until it lights again";
  Frame(0.1f);
  EXPECT_TRUE(light->RandomTry);
  EXPECT_TRUE(light->lightsOn);
  // One frame after the restart the curve is at 0.1 / 0.5 = 0.2. Had the old flicker gone on from
  // its two frames, it would be at 0.3 / 0.5 = 0.6.
  EXPECT_NEAR(pane->color.a, light->lightFlicker.Evaluate(0.2f), 1e-5) << "a fresh flicker, not " << alpha;
}

TEST_F(SceneryTest, OneWindowInFourLightsSomewhereBetweenFortyPercentAndTheRightEdge) {
  constexpr int kWindows = 400;
  std::vector<game::WindowLight*> windows;
  // They start just beyond the right edge, so the sweep below is what brings them on screen.
  for (int i = 0; i < kWindows; ++i) windows.push_back(Window({WorldX(1) + 0.01f, 0, 0}));
  // -1 means never lit; the sweep stays on screen at 0.2 or more, so no real position can be
  // mistaken for it.
  std::vector<float> litAt(kWindows, -1);
  const float step = 0.05f;
  // The sweep goes on to 20% of the view, past the 40% limit, so that each window passes whatever
  // point it drew and has made its try by the end.
  for (float x = WorldX(1); x > WorldX(0.2f); x -= step) {
    for (auto* w : windows) w->GetTransform().SetPosition({x, 0, 0});
    Frame();
    for (int i = 0; i < kWindows; ++i)
      if (windows[i]->lightsOn && litAt[i] < 0) litAt[i] = ViewportX(x);
  }
  int lit = 0;
  for (float at : litAt) {
    if (at < 0) continue;
    ++lit;
    // A window lights on the first step beyond its point, which can lie slightly left of the
    // limit; the slack covers that step.
    EXPECT_GE(at, 0.4f - 0.01f);
    EXPECT_LE(at, 1.0f);
  }
  // For 400 windows at a chance of 1/4 the standard deviation is about 8.7, so 35 is roughly four
  // of them: wide enough for chance, narrow enough to notice a different rate.
  EXPECT_NEAR(lit, kWindows / 4, 35) << "one in four on average";
  for (auto* w : windows) EXPECT_TRUE(w->RandomTry) << "every window tried once";
}

TEST_F(SceneryTest, RainColumnsStartStaggeredAcrossTheirCycleAndStopWhenDisabled) {
  eng::SceneObject* rain = world().CreateObject("Rain");
  // The parent and its columns stay inactive until all five are listed, so one activation starts
  // them with the full count from which the stagger is worked out.
  rain->SetActive(false);
  auto* wave = rain->Add<game::VerticalAnimator>();
  std::vector<eng::AnimationController*> columns;
  for (int i = 0; i < 5; ++i) {
    eng::SceneObject* column = world().CreateObject("Drop" + std::to_string(i), rain);
    column->SetActive(false);
    auto* controller = column->Add<eng::AnimationController>();
    controller->controller = "test/rain";
    columns.push_back(controller);
    wave->SubAnimators.push_back(controller);
  }
  rain->SetActive(true);
  // Column i of n starts at i / (n - 1) of the cycle: with five columns, 0/4, 1/4, 2/4, 3/4 and
  // 4/4. The log shows the start as computed, before looping turns 1 into 0.
  const char* starts[] = {"0", "0.25", "0.5", "0.75", "1"};
  std::vector<std::string> logged;
  for (const auto& e : log.Entries())
    if (e.object == "Rain") logged.push_back(e.text);
  EXPECT_EQ(logged, std::vector<std::string>(std::begin(starts), std::end(starts)));
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(columns[size_t(i)]->Object().ActiveSelf());
    EXPECT_TRUE(columns[size_t(i)]->CurrentState().IsName("rain"));
    // On a looping state the end of the cycle is its start again.
    EXPECT_NEAR(columns[size_t(i)]->CurrentState().normalizedTime, std::fmod(i * 0.25f, 1.0f), 1e-5);
  }
  rain->SetActive(false);
  for (auto* c : columns) EXPECT_FALSE(c->Enabled());

  EXPECT_FLOAT_EQ(game::VerticalAnimator::StartTime(0, 1), 0) << "a single column starts at the beginning";
  wave->sizeY = 0;  // no 0/0
  // Clearing the log means the 0.75 found below can only come from this activation.
  log.Clear();
  rain->SetActive(true);
  EXPECT_TRUE(log.Contains("0.75"));
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
}

TEST_F(SceneryTest, AFlipperMirrorsAboutHalfItsActivationsAndKeepsTheSize) {
  eng::SceneObject* prop = world().CreateObject("Bench");
  prop->GetTransform().SetLocalScale({1.5f, 1, 1});
  prop->Add<game::Flipper>();
  int flips = 0;
  // Read after the component was added to an active object, so a mirroring at that point is not
  // counted as a flip.
  float last = prop->GetTransform().LocalScale().x;
  for (int i = 0; i < 200; ++i) {
    prop->SetActive(false);
    prop->SetActive(true);
    const float now = prop->GetTransform().LocalScale().x;
    // The size is checked on every round, so a scale that grew or shrank with repeated activations
    // would show.
    EXPECT_FLOAT_EQ(std::abs(now), 1.5f);
    // Counts changes of sign from one activation to the next, not the activations that end up
    // mirrored.
    if (now != last) ++flips;
    last = now;
  }
  EXPECT_NEAR(flips, 100, 25);
}

TEST_F(SceneryTest, ASemiChildFollowsItsAxesWithTheOffsetOfItsFirstFrame) {
  eng::SceneObject* parent = world().CreateObject("Camera Rig");
  parent->GetTransform().SetPosition({1, 2, 3});
  eng::SceneObject* sky = world().CreateObject("Sky");
  sky->GetTransform().SetPosition({4, 6, 20});
  auto* follow = sky->Add<game::SemiChild>();
  follow->Parent = parent;
  follow->xAxis = follow->yAxis = true;
  Frame();
  // The offset is the follower's position less the parent's: (4 - 1, 6 - 2, 20 - 3). It holds all
  // three axes, though only x and y are followed.
  EXPECT_EQ(follow->startDif, eng::Vec3(3, 4, 17));
  parent->GetTransform().SetPosition({10, -1, -5});
  Frame();
  EXPECT_EQ(sky->GetTransform().Position(), eng::Vec3(13, 3, 20)) << "z is its own";

  sky->SetActive(false);
  // Moved while inactive to tell the two cases apart: an offset measured again here would leave
  // the sky at x 0, y 0 instead of returning it to 13, 3.
  sky->GetTransform().SetPosition({0, 0, 20});
  sky->SetActive(true);
  Frame();
  EXPECT_EQ(sky->GetTransform().Position(), eng::Vec3(13, 3, 20)) << "the first offset is kept";

  eng::SceneObject* loose = world().CreateObject("Loose");
  loose->Add<game::SemiChild>()->xAxis = true;
  // Several frames but a single message: the missing parent is reported once, not on every frame.
  Frames(3);
  EXPECT_EQ(log.Count("The object Loose follows no Parent: it stays where it is"), 1);
}

TEST_F(SceneryTest, AnOverrideCorrectsTheCopyAFrameAfterItsActivation) {
  eng::SceneObject* prop = world().CreateObject("Mailbox");
  prop->SetActive(false);
  auto* fix = prop->Add<game::OverrideTrans>();
  fix->posOverrideY = fix->posOverrideZ = true;
  // The 99 is a decoy: x has no override switched on, so the copy must keep the 12 its spawner
  // gave it.
  fix->posOverride = {99, -3.2f, 2};
  fix->doScaleOverride = true;
  fix->scaleOverride = {0.8f, 0.8f, 1};
  prop->GetTransform().SetPosition({12, 1, 0});  // where a spawner put it
  prop->SetActive(true);
  EXPECT_EQ(prop->GetTransform().Position(), eng::Vec3(12, 1, 0));
  Frame();
  EXPECT_EQ(prop->GetTransform().Position(), eng::Vec3(12, -3.2f, 2));
  EXPECT_EQ(prop->GetTransform().LocalScale(), eng::Vec3(0.8f, 0.8f, 1));

  prop->SetActive(false);
  prop->GetTransform().SetPosition({5, 1, 0});
  prop->SetActive(true);
  prop->SetActive(false);  // gone again before the frame: nothing pending
  Frame();
  // A correction left pending from the short activation would have moved y to -3.2.
  EXPECT_EQ(prop->GetTransform().Position(), eng::Vec3(5, 1, 0));
}

TEST_F(SceneryTest, ARandomFlickerWithZeroTimesTriggersOnceAFrameAndWithATimeAtThatPace) {
  ParamFrames trace;
  eng::SceneObject* lamp = world().CreateObject("Lamp");
  lamp->SetActive(false);
  lamp->Add<eng::AnimationController>()->controller = "test/lamp";
  auto* flicker = lamp->Add<game::PlayAnimRandom>();
  lamp->SetActive(true);
  Frames(30);
  // Either count is accepted, so the test does not fix whether the first frame after activation
  // already triggers.
  EXPECT_GE(trace.frames.size(), 29u);
  EXPECT_LE(trace.frames.size(), 30u);
  for (size_t i = 1; i < trace.frames.size(); ++i) EXPECT_EQ(trace.frames[i] - trace.frames[i - 1], 1u);

  lamp->SetActive(false);
  trace.frames.clear();
  // Equal limits take the randomness out of the wait, leaving 0.5 s between triggers.
  flicker->minTime = flicker->maxTime = 0.5f;
  lamp->SetActive(true);
  Frames(200);  // 3.3 s: six triggers, bursts of one or two all 0.5 s apart
  ASSERT_EQ(trace.frames.size(), 6u);
  // Half a second is 30 frames at 60 a second; a wait that ends between two frames may shift a
  // trigger by one.
  for (size_t i = 1; i < trace.frames.size(); ++i) EXPECT_NEAR(double(trace.frames[i] - trace.frames[i - 1]), 30, 1);
  lamp->SetActive(false);
  Frames(60);
  EXPECT_EQ(trace.frames.size(), 6u) << "stopped with its object";
}

class AudioObjectTest : public SceneryTest {
 protected:
  AudioObjectTest() {
    // The manager has to exist before a can is made, since a can settles its maximum volume from
    // the effects switch when it is created.
    sound = world().CreateObject("SoundManager")->Add<game::SoundManager>();
    Ground(0);
  }
  // A rolling can: a kinematic body with a trigger, held above the ground.
  game::AudioObject* Can() {
    eng::SceneObject* can = world().CreateObject("TinCan");
    // Inactive while it is put together, so that the sound component is first enabled with the
    // body, trigger and source already set up.
    can->SetActive(false);
    can->GetTransform().SetPosition({0, 3, 0});
    can->Add<eng::PhysicsBody>()->kinematic = true;
    auto* trigger = can->Add<eng::BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = {0.4f, 0.4f};
    auto* source = can->Add<eng::AudioSource>();
    source->clip = eng::AudioClip::Describe("audio/test_rattle", "", 1.2f);
    // The tests run longer than the 1.2 s clip, so without looping the source would stop by itself
    // and the check that it plays on in silence would fail.
    source->loop = true;
    auto* rattle = can->Add<game::AudioObject>();
    can->SetActive(true);
    return rattle;
  }
  void MoveTo(game::AudioObject* o, float y) {
    // The trigger is 0.4 high, so at y 0.1 its lower side is at -0.1, in the ground, and at y 3 it
    // is well clear. The three frames let the physics carry out the move and report the contact.
    o->Object().Get<eng::PhysicsBody>()->MovePosition({0, y});
    Frames(3);
  }
  game::SoundManager* sound = nullptr;
};

TEST_F(AudioObjectTest, AGroundTouchFadesTheSoundInOncePerActivationAndLeavingFadesItOut) {
  game::AudioObject* rattle = Can();
  auto* source = rattle->Object().Get<eng::AudioSource>();
  Frame();
  EXPECT_FALSE(source->IsPlaying());
  MoveTo(rattle, 0.1f);
  EXPECT_EQ(log.Count("Trigger Enter"), 1);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_LT(source->volume, 0.2f) << "fading in";
  Frames(60);
  EXPECT_FLOAT_EQ(source->volume, 1);

  MoveTo(rattle, 3);
  EXPECT_EQ(log.Count("Trigger Exit"), 1);
  Frames(60);
  EXPECT_FLOAT_EQ(source->volume, 0);
  EXPECT_TRUE(source->IsPlaying()) << "it keeps playing, silent";

  MoveTo(rattle, 0.1f);
  EXPECT_EQ(log.Count("Trigger Enter"), 1) << "once per activation";
  rattle->Object().SetActive(false);
  rattle->Object().SetActive(true);
  // Lifted away first, so that the next move down is a new entry into the ground.
  MoveTo(rattle, 3);
  MoveTo(rattle, 0.1f);
  EXPECT_EQ(log.Count("Trigger Enter"), 2) << "a reused copy plays again";
}

TEST_F(AudioObjectTest, EffectsSwitchedOffSilenceItEvenWhenSwitchedOnLater) {
  sound->SfxOn = false;
  game::AudioObject* rattle = Can();
  sound->SfxOn = true;
  // The switch was read when the can was created, so turning effects back on does not give this
  // copy its volume back.
  EXPECT_FLOAT_EQ(rattle->maxVolume, 0);
  MoveTo(rattle, 0.1f);
  Frames(60);
  EXPECT_FLOAT_EQ(rattle->Object().Get<eng::AudioSource>()->volume, 0);

  game::AudioObject* second = Can();  // created while on
  sound->SfxOn = false;               // switched off before its touch
  MoveTo(second, 0.1f);
  // The touch counts as used although nothing sounded, so this activation has no second chance.
  EXPECT_TRUE(second->Played());
  EXPECT_FALSE(second->Object().Get<eng::AudioSource>()->IsPlaying()) << "nothing starts while effects are off";
}

TEST_F(AudioObjectTest, ABoomStartsOnEnableFadingOutAndAZeroFadeSetsTheEndAtOnce) {
  eng::SceneObject* boom = world().CreateObject("Boom");
  boom->SetActive(false);
  auto* source = boom->Add<eng::AudioSource>();
  source->clip = eng::AudioClip::Describe("audio/test_boom", "", 1.3f);
  auto* audio = boom->Add<game::AudioObject>();
  // With this off the sound starts when the object is enabled; it must be set before the
  // activation below.
  audio->playOnGroundCollision = false;
  audio->minVolume = 0.2f;
  audio->fadeTime = 0.5f;
  boom->SetActive(true);
  EXPECT_TRUE(source->IsPlaying());
  Frames(15);
  // 15 frames are 0.25 s, half of the fade, so the volume is 1 - 0.8 * 0.5 = 0.6. One frame moves
  // it by about 0.027, so a fade off by a whole frame would fail.
  EXPECT_NEAR(source->volume, 1 + (0.2f - 1) * 0.5f, 0.02f);
  Frames(30);
  EXPECT_FLOAT_EQ(source->volume, 0.2f);

  boom->SetActive(false);
  audio->fadeTime = 0;
  boom->SetActive(true);
  // No frame runs between the activation and this check, so the volume must be set during
  // enabling.
  EXPECT_FLOAT_EQ(source->volume, 0.2f) << "no fade: the end volume at once";
}

TEST_F(SceneryTest, LayoutGuidesHideOnTheirFirstFrame) {
  eng::SceneObject* guide = SpriteObject("RecycleLeftEdge", {0.1f, 12}, {-14, 0, 0});
  guide->Add<game::DisableOnStart>();
  // Adding the component does not hide the guide; its first frame does.
  EXPECT_TRUE(guide->ActiveSelf());
  Frame();
  EXPECT_FALSE(guide->ActiveSelf());
}

}  // namespace
}  // namespace scrolling_test
