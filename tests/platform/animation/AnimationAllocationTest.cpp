// Once warm, animating allocates nothing on the heap: frames, tracks, events,
// transitions and cross-fades included.
#include "platform/animation/AnimationFixture.h"
#include "support/AllocationCounter.h"

using namespace eng;

namespace {

// Flips "Fast" now and then, so that the controllers keep cross-fading.
class Flipper : public Component {
 public:
  int pings = 0;
  int frames = 0;
  void OnUpdate() override {
    // Fast is set to false on frame 23, true on 46, false on 69 and so on. Hop comes every 31
    // frames, so it falls at shifting points of the walk, the dash and their blends.
    if (++frames % 23 == 0) Get<AnimationController>()->SetBool("Fast", frames % 46 == 0);
    if (frames % 31 == 0) Get<AnimationController>()->SetTrigger("Hop");
  }
  void Ping() { ++pings; }
};

struct Registration {
  // The clip event's "call" finds Ping by this registered name. Being a global, the object
  // registers the type before any test runs.
  Registration() { TypeRegistry::Get().Add<Flipper>("AnimFlipper", [](auto& b) { b.Op("Ping", &Flipper::Ping); }); }
} g_registration;

using AnimationAllocationTest = testing_support::AnimationTest;

TEST_F(AnimationAllocationTest, TwoHundredBusyControllersAllocateNothingOverTwoHundredFrames) {
  Provide("clips/walk", FramesClip("walk", 6, 12, true, R"(, "events": [{"time": 0.2, "call": "Ping"}],
    "tracks": [{"property": "renderer.color", "interpolation": "cubic", "keys": [[0, [1, 1, 1, 1]], [0.5, [1, 0.5, 0.5, 1]]]}])"));
  Provide("clips/dash", FramesClip("dash", 4, 16, true, R"(, "tracks": [{"path": "Tail", "property": "localPosition",
    "keys": [[0, [0, 0, 0]], [0.25, [0.1, 0.2, 0]]]}, {"path": "Tail", "property": "active", "keys": [[0, true], [0.1, false]]}])"));
  Provide("ctl/busy", R"({"parameters": [{"name": "Fast", "type": "bool"}, {"name": "Hop", "type": "trigger"}],
    "layers": [{"states": [
      {"name": "Walk", "clip": "clips/walk", "transitions": [
        {"to": "Dash", "conditions": [{"parameter": "Fast", "equals": true}], "blend": 0.2}]},
      {"name": "Dash", "clip": "clips/dash", "transitions": [
        {"to": "Walk", "conditions": [{"parameter": "Fast", "equals": false}], "blend": 0.1}]}],
      "anyState": [{"to": "Walk", "conditions": [{"parameter": "Hop"}], "toSelf": true, "blend": 0.05}]}]})");
  std::vector<Flipper*> flippers;
  for (int i = 0; i < 200; ++i) {
    auto* c = Animated("ctl/busy", "Busy");
    // The dash clip addresses its position and active tracks to a child called "Tail", so every
    // controller needs one.
    world().CreateObject("Tail", &c->Object());
    flippers.push_back(c->Object().Add<Flipper>());
  }
  // By frame 300 Fast has been turned on six times and Hop set nine times, so both states and
  // their blends have been used before counting starts.
  Frames(300);  // warm
  EXPECT_EQ(testing_support::AllocationsDuring([&] { Frames(200); }), 0u);
  // A count of zero would mean little if nothing played; the pings prove that events were firing.
  EXPECT_GT(flippers[0]->pings, 10);
  EXPECT_EQ(AnimationSystem::LiveCount(), 200u);
  EXPECT_EQ(log.CountLevel(LogLevel::Warning) + log.CountLevel(LogLevel::Error), 0);
}

}  // namespace
