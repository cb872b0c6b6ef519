// Installing and configuring the physics system, the registered scene fields,
// and what the physics calls do without a running system.
#include "PhysicsFixture.h"
#include "platform/physics/BoxCollider3D.h"
#include "platform/physics/PhysicsBody3D.h"

namespace physics_test {
namespace {

using PhysicsSetupTest = PhysicsTest;

class StepCounter : public Component {
 public:
  int steps = 0;
  // Counts fixed steps rather than frames, which shows how many steps one frame was split into.
  void OnPhysicsStep() override { ++steps; }
};

TEST_F(PhysicsSetupTest, ConfigureSetsGravityTheFixedStepAndTheSwitchedOffLayerPairs) {
  physics.Configure({0, -20}, 0.01f, {{Layer("Player"), Layer("Enemy")}, {Layer("Helpers"), Layer("Player")}});
  EXPECT_EQ(Physics::Gravity(), Vec2(0, -20));
  // The pairs are queried in the reverse of the order given to Configure, since ignoring works
  // both ways.
  EXPECT_TRUE(Physics::LayerContactsIgnored(Layer("Enemy"), Layer("Player")));
  EXPECT_TRUE(Physics::LayerContactsIgnored(Layer("Player"), Layer("Helpers")));
  EXPECT_FALSE(Physics::LayerContactsIgnored(Layer("Player"), Layer("Ground")));

  auto* counter = world().CreateObject("Counter")->Add<StepCounter>();
  SceneObject* stone = Box("Stone", {0, 0}, {1, 1});
  auto* body = stone->Add<PhysicsBody>();
  Frame(0.02f);  // the counter's first frame: two steps of 0.01
  EXPECT_EQ(counter->steps, 2);
  // Nothing is below the stone, so two steps of 0.01 under a gravity of -20 leave it at -0.4.
  EXPECT_NEAR(body->Velocity().y, -20 * 0.02f, 1e-4f);

  // Configuring again starts from every pair switched on.
  physics.Configure({0, -9.81f}, 0.02f, {});
  // An empty list drops the pairs of the first call; they do not add up from call to call.
  EXPECT_FALSE(Physics::LayerContactsIgnored(Layer("Player"), Layer("Enemy")));
  EXPECT_FALSE(log.ContainsError("physics"));
}

TEST_F(PhysicsSetupTest, BadSettingsAreReportedAndLeaveTheOldValues) {
  // Each setting is judged on its own: the NaN gravity, the negative step and the pair (40, 2) are
  // refused, yet the good pair in the same list still takes effect.
  physics.Configure({0, std::nanf("")}, -1, {{40, 2}, {Layer("Player"), Layer("Enemy")}});
  EXPECT_EQ(Physics::Gravity(), Vec2(0, -9.81f));
  EXPECT_EQ(engine.GetClock().FixedStep(), 0.02f);
  EXPECT_TRUE(Physics::LayerContactsIgnored(Layer("Player"), Layer("Enemy")));
  EXPECT_TRUE(log.ContainsError("gravity"));
  EXPECT_TRUE(log.ContainsError("fixed step"));
  EXPECT_TRUE(log.ContainsError("(40, 2)"));
  // The direct call reports a bad layer too, just as the configuration does.
  Physics::IgnoreLayerContacts(-1, 3);
  EXPECT_TRUE(log.ContainsError("layers -1 and 3"));
}

TEST_F(PhysicsSetupTest, ClonesOfATemplateKeepTheirPhysicsFieldsAndTakePart) {
  const TypeInfo* box = TypeRegistry::Get().FindByName("BoxCollider");
  // ASSERT rather than EXPECT, because the next line reads through the pointer.
  ASSERT_NE(box, nullptr);
  for (const char* field : {"isTrigger", "size", "offset"}) EXPECT_NE(box->FindField(field), nullptr) << field;
  const TypeInfo* body = TypeRegistry::Get().FindByName("PhysicsBody");
  ASSERT_NE(body, nullptr);
  for (const char* field : {"kinematic", "gravityScale", "fixedRotation", "mass"})
    EXPECT_NE(body->FindField(field), nullptr) << field;
  for (const char* type : {"PhysicsBody3D", "BoxCollider3D"}) EXPECT_NE(TypeRegistry::Get().FindByName(type), nullptr);

  // Made among the templates, so the copy below, and not this object, is the one expected in the
  // simulation.
  SceneObject* original = world().CreateObject("Dog", nullptr, kSceneTemplates);
  auto* b = original->Add<PhysicsBody>();
  b->kinematic = true;
  b->gravityScale = 0.5f;
  auto* c = original->Add<BoxCollider>();
  c->size = {2, 1};
  c->offset = {0, 0.5f};
  c->isTrigger = true;

  SceneObject* copy = world().Clone(*original, {3, 0, 0}, Quat(1, 0, 0, 0));
  auto* cb = copy->Get<PhysicsBody>();
  auto* cc = copy->Get<BoxCollider>();
  EXPECT_TRUE(cb->kinematic);
  EXPECT_EQ(cb->gravityScale, 0.5f);
  EXPECT_EQ(cc->size, Vec2(2, 1));
  EXPECT_EQ(cc->offset, Vec2(0, 0.5f));
  EXPECT_TRUE(cc->isTrigger);
  // The copied collider has to find the body of its own object, not that of the original it was
  // cloned from.
  EXPECT_EQ(cc->AttachedBody(), cb);
  Steps(10);
  EXPECT_EQ(Where(copy), Vec2(3, 0));  // kinematic: no fall
  // The box is centred at (3, 0.5) and lies under the ray. Comparing the pointer shows that the
  // hit is the clone's collider, and also that rays find triggers.
  EXPECT_EQ(Physics::RayCast({3, 5}, {0, -1}, 10, ~0u).collider, cc);
}

// Uses TEST and builds the engine by hand, because the PhysicsTest fixture holds a PhysicsSystem
// as a member and would always have one running.
TEST(PhysicsWithoutSystemTest, CallsWithoutARunningSystemAreHarmless) {
  eng::LogCapture log;
  eng::Engine engine;
  RegisterTestTypes();
  SceneObject* o = engine.GetWorld().CreateObject("Cat");
  auto* body = o->Add<PhysicsBody>();
  auto* box = o->Add<BoxCollider>();
  body->AddImpulse({2, 0});
  EXPECT_EQ(body->Velocity(), Vec2(2, 0));
  body->MovePosition({1, 1});
  // With no step to wait for, the move shows at once, unlike in a running system.
  EXPECT_EQ(body->Position(), Vec2(1, 1));
  EXPECT_EQ(box->AttachedBody(), body);
  EXPECT_FALSE(Physics::RayCast({1, 5}, {0, -1}, 10, ~0u));
  Physics::IgnoreLayerContacts(9, 10);
  // The call before was not stored: without a system no pair is ignored.
  EXPECT_FALSE(Physics::LayerContactsIgnored(9, 10));
  // Several calls above need a system, but just one warning is logged for all of them.
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_NE(log.Entries()[0].text.find("no physics system is running"), std::string::npos);
  engine.RunFrames(5, 0.02f);
  // The body still has the velocity (2, 0) but stays put, as frames alone do not move it.
  EXPECT_EQ(body->Position(), Vec2(1, 1));
}

TEST(PhysicsLateSystemTest, ASystemMadeAfterTheSceneTakesItInAndLeavesItWhenGone) {
  eng::LogCapture log;
  eng::Engine engine;
  RegisterTestTypes();
  World& world = engine.GetWorld();
  SceneObject* ground = world.CreateObject("Ground");
  ground->GetTransform().SetPosition({0, -0.5f, 0});
  ground->Add<BoxCollider>()->size = {20, 1};
  SceneObject* crate = world.CreateObject("Crate");
  crate->GetTransform().SetPosition({0, 2, 0});
  auto* box = crate->Add<BoxCollider>();
  auto* body = crate->Add<PhysicsBody>();
  // Set before a system exists, this velocity and the components above have to be taken over when
  // one is made.
  body->SetVelocity({0, -1});
  {
    // Lives only to the end of this block, so the lines after it run with the system destroyed and
    // the scene still there.
    PhysicsSystem physics(engine);
    EXPECT_EQ(box->AttachedBody(), body);
    // Two seconds are enough to fall from y = 2 and come to rest with the centre 0.5 above the
    // ground's top at 0.
    engine.RunFrames(100, 0.02f);
    EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.03f);
  }
  // Without the system the components still answer and can be removed.
  EXPECT_NEAR(body->Velocity().y, 0, 0.05f);
  engine.RunFrames(5, 0.02f);
  // Removes a collider and a body that once belonged to the destroyed system; their cleanup must
  // work without it.
  world.Destroy(crate);
  engine.RunFrame(0.02f);
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

}  // namespace
}  // namespace physics_test
