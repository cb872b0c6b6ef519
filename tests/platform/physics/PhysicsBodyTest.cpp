// Bodies under gravity and contacts, kinematic switching, velocity, impulses,
// moves through the solver and the sync between bodies and transforms.
#include <cmath>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using PhysicsBodyTest = PhysicsTest;

TEST_F(PhysicsBodyTest, DynamicBoxLandsAndRestsOnStaticGround) {
  Ground();
  SceneObject* crate = Box("Crate", {0, 3}, {1, 1});
  auto* body = crate->Add<PhysicsBody>();  // after the collider: the body takes it over
  auto* log = crate->Add<ContactLog>();

  // The box falls 2.5 units, which takes about 0.7 s or 36 steps. Some 114 of the 150 steps are
  // left for the contact, hence more than 100 continues and no end while it rests.
  Steps(150);

  EXPECT_NEAR(Where(crate).y, 0.5f, 0.03f);  // resting on the ground's top at y = 0
  EXPECT_NEAR(Where(crate).x, 0.0f, 1e-3f);
  EXPECT_NEAR(body->Velocity().y, 0.0f, 0.05f);
  EXPECT_EQ(log->Count("collision begin Ground"), 1);
  EXPECT_EQ(log->Count("collision end Ground"), 0);
  EXPECT_GT(log->Count("collision continue Ground"), 100);
}

TEST_F(PhysicsBodyTest, KinematicBodyIgnoresGravityAndFallsOnceDynamicAgain) {
  SceneObject* o = Box("Flyer", {0, 10}, {1, 1});
  auto* body = o->Add<PhysicsBody>();
  body->SetKinematic(true);

  Steps(50);
  EXPECT_EQ(Where(o), Vec2(0, 10));
  EXPECT_EQ(body->Velocity(), Vec2(0, 0));

  body->SetKinematic(false);
  Steps(25);
  EXPECT_LT(Where(o).y, 9.0f);
  EXPECT_NEAR(body->Velocity().y, -9.81f * 0.5f, 0.1f);

  // The scene field works as well as the call; a kinematic body keeps its velocity.
  body->kinematic = true;
  Step();
  const Vec2 v = body->Velocity();
  Steps(10);
  EXPECT_EQ(body->Velocity(), v);
  EXPECT_TRUE(body->IsKinematic());
}

// A kinematic body still for a second (long enough for the solver to set it
// aside) answers every way of moving it and meets what it reaches.
TEST_F(PhysicsBodyTest, AKinematicBodyAtRestStillMovesAndMeetsWhatItReaches) {
  struct Case {
    const char* name;
    void (*move)(SceneObject& platform, PhysicsBody& body);
    float x;  // where the platform is after one step
  };
  const Case cases[] = {
      {"placed by a script", [](SceneObject& o, PhysicsBody&) { o.GetTransform().SetPosition({2, 0, 0}); }, 2},
      {"given a velocity", [](SceneObject&, PhysicsBody& b) { b.SetVelocity({100, 0}); }, 2},
      {"moved through the solver", [](SceneObject&, PhysicsBody& b) { b.MovePosition({2, 0}); }, 2},
  };
  for (const Case& c : cases) {
    SceneObject* platform = Box(std::string("Platform ") + c.name, {0, 0}, {1, 1}, true);
    auto* body = platform->Add<PhysicsBody>();
    body->SetKinematic(true);
    auto* log = platform->Add<ContactLog>();
    SceneObject* crate = Box(std::string("Crate ") + c.name, {2, 0}, {1, 1});
    crate->Add<PhysicsBody>()->gravityScale = 0;
    Steps(50);
    EXPECT_EQ(log->Count(std::string("trigger begin Crate ") + c.name), 0) << c.name;
    c.move(*platform, *body);
    Step();
    EXPECT_NEAR(Where(platform).x, c.x, 1e-4f) << c.name;
    Step();  // a move through the solver meets what it reached at the step after
    EXPECT_EQ(log->Count(std::string("trigger begin Crate ") + c.name), 1) << c.name;
    platform->SetActive(false);
    crate->SetActive(false);
  }
  // Switched to dynamic after its rest, it falls at once.
  SceneObject* resting = Box("Resting", {0, 10}, {1, 1});
  auto* body = resting->Add<PhysicsBody>();
  body->SetKinematic(true);
  Steps(50);
  body->SetKinematic(false);
  Steps(5);
  EXPECT_LT(Where(resting).y, 10.0f);
}

TEST_F(PhysicsBodyTest, ImpulseChangesVelocityByImpulseOverMass) {
  SceneObject* o = Box("Ball", {0, 0}, {1, 1});
  auto* body = o->Add<PhysicsBody>();
  body->gravityScale = 0;
  body->mass = 2;
  Step();  // settings apply at the step

  body->AddImpulse({4, 6});
  EXPECT_NEAR(body->Velocity().x, 2.0f, 1e-4f);
  EXPECT_NEAR(body->Velocity().y, 3.0f, 1e-4f);
  Steps(50);  // one second at (2, 3)
  EXPECT_NEAR(Where(o).x, 2.0f, 1e-3f);
  EXPECT_NEAR(Where(o).y, 3.0f, 1e-3f);
}

TEST_F(PhysicsBodyTest, MovePositionArrivesAtTheNextStepAndKeepsTheVelocity) {
  SceneObject* o = Box("Platform", {0, 0}, {2, 0.5f});
  auto* body = o->Add<PhysicsBody>();
  body->SetKinematic(true);
  body->SetVelocity({0, 0});

  body->MovePosition({3, 1});
  EXPECT_EQ(body->Position(), Vec2(0, 0));  // not before the step
  Step();
  EXPECT_NEAR(body->Position().x, 3.0f, 1e-4f);
  EXPECT_NEAR(body->Position().y, 1.0f, 1e-4f);
  EXPECT_NEAR(Where(o).x, 3.0f, 1e-4f);
  // The move is done by the solver, yet the velocity needed for it must not stay behind, or the
  // five steps below would carry the platform past x = 3.
  EXPECT_EQ(body->Velocity(), Vec2(0, 0));
  Steps(5);
  EXPECT_NEAR(Where(o).x, 3.0f, 1e-4f);
}

TEST_F(PhysicsBodyTest, MovePositionPushesADynamicBodyOnTheWay) {
  SceneObject* pusher = Box("Pusher", {-2, 0}, {1, 1});
  auto* body = pusher->Add<PhysicsBody>();
  body->SetKinematic(true);
  SceneObject* crate = Box("Crate", {0, 0}, {1, 1});
  crate->Add<PhysicsBody>()->gravityScale = 0;

  for (int i = 1; i <= 50; ++i) {
    body->MovePosition({-2 + 0.05f * float(i), 0});
    Step();
  }
  EXPECT_NEAR(Where(pusher).x, 0.5f, 1e-3f);
  EXPECT_GT(Where(crate).x, 1.4f);  // shoved ahead of the pusher
}

TEST_F(PhysicsBodyTest, ScriptMovingTheTransformTeleportsTheBody) {
  SceneObject* o = Box("Cat", {0, 5}, {1, 1});
  auto* body = o->Add<PhysicsBody>();
  body->gravityScale = 0;
  body->SetVelocity({1, 0});
  Steps(10);
  EXPECT_NEAR(Where(o).x, 0.2f, 1e-4f);

  MoveTo(o, {-4, 2});
  Step();
  EXPECT_NEAR(Where(o).x, -4 + 0.02f, 1e-4f);
  EXPECT_NEAR(Where(o).y, 2.0f, 1e-4f);
  EXPECT_NEAR(body->Velocity().x, 1.0f, 1e-4f);
}

TEST_F(PhysicsBodyTest, ChildTransformOfAMovingBodyFollowsIt) {
  SceneObject* cat = world().CreateObject("Cat");
  auto* body = cat->Add<PhysicsBody>();
  body->gravityScale = 0;
  SceneObject* sprite = world().CreateObject("Sprite", cat);
  sprite->GetTransform().SetLocalPosition({0, 1, 0});
  body->SetVelocity({0, -1});
  Steps(50);
  EXPECT_NEAR(Where(sprite).y, 0.0f, 1e-3f);
}

TEST_F(PhysicsBodyTest, FixedRotationKeepsABodyUprightOnACorner) {
  Ground();
  auto drop = [&](std::string name, float x, bool fixed) {
    SceneObject* o = Box(std::move(name), {x, 2}, {1, 1});
    o->GetTransform().SetEulerAngles({0, 0, 30});
    auto* b = o->Add<PhysicsBody>();
    b->fixedRotation = fixed;
    return o;
  };
  SceneObject* tumbling = drop("Tumbling", -3, false);
  SceneObject* upright = drop("Upright", 3, true);
  Steps(150);
  EXPECT_NEAR(upright->GetTransform().EulerAngles().z, 30.0f, 0.01f);
  const float z = tumbling->GetTransform().EulerAngles().z;
  EXPECT_GT(std::abs(z - 30.0f), 5.0f);  // it fell over and lies on a side
  const float offSide = std::fmod(z, 90.0f);
  EXPECT_TRUE(offSide < 1.0f || offSide > 89.0f) << z;
}

TEST_F(PhysicsBodyTest, ABodyOutOfTheSimulationKeepsItsVelocity) {
  SceneObject* o = Box("Ball", {0, 0}, {1, 1});
  auto* body = o->Add<PhysicsBody>();
  body->gravityScale = 0;
  body->SetVelocity({2, 0});
  o->SetActive(false);
  EXPECT_EQ(body->Velocity(), Vec2(2, 0));
  o->SetActive(true);
  Steps(50);
  EXPECT_NEAR(Where(o).x, 2.0f, 1e-3f);
}

}  // namespace
}  // namespace physics_test
