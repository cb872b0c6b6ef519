// Once warm, a physics frame with moving triggers and running contacts
// allocates nothing on the heap.
#include "PhysicsFixture.h"
#include "support/AllocationCounter.h"

namespace physics_test {
namespace {

// Slides its object left and wraps it round, so contacts keep beginning and ending.
class Scroller : public Component {
 public:
  void OnUpdate() override {
    Transform& t = GetTransform();
    Vec3 p = t.Position();
    p.x -= 0.15f;
    if (p.x < -20) p.x += 40;
    t.SetPosition(p);
  }
  void OnTriggerContinue(Collider&) override { ++touches; }
  int touches = 0;
};

using PhysicsAllocationTest = PhysicsTest;

TEST_F(PhysicsAllocationTest, HundredBodiesWithMovingTriggersAllocateNothingOnceWarm) {
  TypeRegistry::Get().Add<Scroller>("PhysicsTestScroller");
  Ground();
  for (int i = 0; i < 5; ++i) {
    SceneObject* crate = Box("Crate", {-8 + 4.0f * float(i), 0.5f}, {1, 1});
    crate->Add<PhysicsBody>();
    crate->Add<ContactLog>()->SetEnabled(false);  // a receiver without its strings
  }
  std::vector<Scroller*> scrollers;
  for (int i = 0; i < 94; ++i) {
    SceneObject* hazard = Box("Hazard", {-20 + 0.43f * float(i), 0.4f + 0.3f * float(i % 3)}, {0.8f, 0.8f}, true);
    scrollers.push_back(hazard->Add<Scroller>());
  }
  Steps(400);  // warm: vectors reach their working sizes
  EXPECT_EQ(testing_support::AllocationsDuring([&] { Steps(100); }), 0u);
  int touches = 0;
  for (Scroller* s : scrollers) touches += s->touches;
  EXPECT_GT(touches, 1000);  // the frames did deliver contacts
}

}  // namespace
}  // namespace physics_test
