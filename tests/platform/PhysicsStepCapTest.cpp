// Fixed physics steps per frame are capped, so no frame time makes a frame endless.
#include <limits>

#include "platform/EngineSystem.h"
#include "support/EngineFixture.h"

namespace {

class StepCounter : public eng::EngineSystem {
 public:
  void PhysicsStep(float) override { ++steps; }
  int steps = 0;
};

class PhysicsStepCapTest : public testing_support::EngineTest {
 protected:
  PhysicsStepCapTest() { engine.AddSystem(&counter); }
  ~PhysicsStepCapTest() override { engine.RemoveSystem(&counter); }
  int StepsOf(float dt) {
    counter.steps = 0;
    Frame(dt);
    return counter.steps;
  }
  StepCounter counter;
};

TEST_F(PhysicsStepCapTest, ALongFrameRunsAtMostTheCapAndDropsTheRest) {
  constexpr int kCap = eng::Engine::kMaxPhysicsStepsPerFrame;
  engine.GetClock().SetFixedStep(0.02f);
  EXPECT_EQ(StepsOf(0.1f), 5);
  EXPECT_EQ(StepsOf(1.0f), kCap);          // 50 steps of time, the cap runs
  EXPECT_EQ(StepsOf(0.02f), 1);            // the dropped time does not come back
  // 0.02 cannot be taken off 3e38 at all: without the cap this frame never ends.
  EXPECT_EQ(StepsOf(3e38f), kCap);
  EXPECT_EQ(StepsOf(0.02f), 1);
  engine.GetClock().SetFixedStep(1e-30f);  // a step far too small for any frame
  EXPECT_EQ(StepsOf(1.0f / 60), kCap);
}

}  // namespace
