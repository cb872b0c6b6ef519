// A frame in steady state allocates nothing on the heap.
#include "platform/scene/World.h"
#include "platform/time/Sequence.h"
#include "support/AllocationCounter.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

// Keeps 500 components busy with updates, physics steps, a delayed call that renews itself and an
// endless sequence, then checks that one hundred frames of this allocate nothing. OnStart sets the
// call and the sequence going.
class Busy : public Component {
 public:
  float acc = 0;
  int pings = 0;
  void OnStart() override {
    StartSequence(Loop());
    CallLater("Ping", 0.05f);
  }
  void OnUpdate() override { acc += Time::Delta(); }
  void OnPhysicsStep() override { acc -= 0.001f; }
  void Ping() {
    ++pings;
    // Incremented first, pings makes the delays cycle through 0.06, 0.07 and 0.05 s.
    CallLater("Ping", 0.05f + 0.01f * float(pings % 3));
  }
  Sequence Loop() {
    for (int i = 0;; ++i) {
      co_await Wait(0.1 + 0.01 * (i % 5));
      co_await NextFrame();
      co_await Step();
    }
  }
  Sequence Step() { co_await EndOfFrame(); }
};

struct Registration {
  Registration() { TypeRegistry::Get().Add<Busy>("Busy", [](auto& b) { b.Op("Ping", &Busy::Ping); }); }
} g_registration;

using SteadyFrameAllocationTest = testing_support::EngineTest;

TEST_F(SteadyFrameAllocationTest, FiveHundredBusyObjectsAllocateNothingOverOneHundredFrames) {
  for (int i = 0; i < 500; ++i) CreateObject("Busy")->Add<Busy>();
  Frames(600);  // warm: pools, wheels and lists reach their working sizes
  EXPECT_EQ(testing_support::AllocationsDuring([&] { Frames(100); }), 0u);
  // One endless Loop for each object; neither the pending calls nor the awaited Step adds to the
  // count.
  EXPECT_EQ(engine.GetScheduler().RunningCount(), 500u);
}

}  // namespace
