// Values the physics library cannot take, from data or computed while running:
// a body is left as it was with one warning, and nothing makes the library abort.
#include <cmath>
#include <limits>

#include "PhysicsFixture.h"
#include "platform/base/WorldLimits.h"

namespace physics_test {
namespace {

using PhysicsLimitsTest = PhysicsTest;

constexpr float kHuge = 3e38f;
const float kInf = std::numeric_limits<float>::infinity();

int Warnings(const LogCapture& log, std::string_view fragment) {
  int n = 0;
  for (const LogCapture::Entry& line : log.Entries())
    if (line.level == LogLevel::Warning && line.text.find(fragment) != std::string::npos) ++n;
  return n;
}

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

TEST_F(PhysicsLimitsTest, AMoveTheLibraryCannotTakeLeavesTheBodyWhereItWasWithOneWarning) {
  Ground();
  SceneObject* o = Box("Crate", {0, 2}, {1, 1});
  auto* body = o->Add<PhysicsBody>();
  Steps(5);
  const Vec2 before = body->Position();
  for (Vec2 bad : {Vec2(kInf, 0), Vec2(std::nanf(""), 1), Vec2(1e9f, 1e9f)}) {
    MoveTo(o, bad);
    Steps(3);
    EXPECT_TRUE(Finite(body->Position())) << bad.x;
    EXPECT_LT(std::abs(body->Position().x - before.x), 1.0f) << bad.x;
  }
  EXPECT_EQ(Warnings(log, "'Crate'"), 1) << "one warning for the body, not one a step";
  MoveTo(o, {1, 2});  // a good place again is taken
  Steps(1);
  EXPECT_NEAR(body->Position().x, 1, 1e-3f);
}

TEST_F(PhysicsLimitsTest, ABodyMadeAtAPlaceBeyondTheWorldStartsAtItsEdge) {
  for (Vec2 bad : {Vec2(1e9f, 1e9f), Vec2(-kInf, 0), Vec2(std::nanf(""), 0)}) {
    SceneObject* o = world().CreateObject("Far");
    o->SetActive(false);
    MoveTo(o, bad);
    o->Add<BoxCollider>();
    auto* body = o->Add<PhysicsBody>();
    o->SetActive(true);
    Steps(3);
    EXPECT_TRUE(Finite(body->Position())) << bad.x;
    Physics::RayCast(body->Position(), {0, -1}, 0.01f, ~0u);  // a ground probe from there
  }
  // That far out a probe this short rounds to no length: it is no ray (the library asserts on one).
  Ground();
  for (Vec2 edge : {Vec2(kMaxCoordinate, -kMaxCoordinate), Vec2(-kMaxCoordinate, kMaxCoordinate)})
    EXPECT_FALSE(Physics::RayCast(edge, {0, -1}, 0.01f, ~0u)) << edge.x;
}

TEST_F(PhysicsLimitsTest, VelocitiesImpulsesAndMovesTheLibraryCannotTakeAreRefused) {
  Ground();
  SceneObject* o = Box("Cat", {0, 0.5f}, {1, 1});
  auto* body = o->Add<PhysicsBody>();
  Steps(2);
  body->SetVelocity({2, 0});
  for (Vec2 bad : {Vec2(kHuge, 0), Vec2(0, -kHuge), Vec2(kInf, 0), Vec2(0, std::nanf(""))}) {
    body->SetVelocity(bad);
    body->AddImpulse(bad);
    body->MovePosition(bad);
    Steps(1);
    EXPECT_TRUE(Finite(body->Position()));
    EXPECT_TRUE(Finite(body->Velocity()));
    EXPECT_LT(std::abs(body->Velocity().x), 100.0f);
  }
  EXPECT_EQ(Warnings(log, "'Cat'"), 1);
}

TEST_F(PhysicsLimitsTest, BodyFieldsAndBoxesTheLibraryCannotTakeKeepTheirLastGoodValues) {
  Ground();
  SceneObject* o = Box("Crate", {0, 2}, {1, 1});
  auto* body = o->Add<PhysicsBody>();
  auto* box = o->Get<BoxCollider>();
  Steps(2);
  body->gravityScale = -kHuge;
  body->mass = kInf;
  Steps(5);
  EXPECT_TRUE(Finite(body->Position()));
  EXPECT_LT(body->Position().y, 2.0f) << "it falls as before";
  box->offset = {1e9f, 0};  // a box the library would see as no area
  Steps(2);
  box->offset = {0, 0};
  box->size = {kHuge, kHuge};
  Steps(2);
  box->size = {1, 1};
  Steps(2);
  EXPECT_TRUE(Finite(body->Position()));
  EXPECT_GE(Warnings(log, "'Crate'"), 1);
  // A child box far from its body on a body that turns.
  SceneObject* turner = Box("Turner", {3, 3}, {0.01f, 0.01f});
  turner->Add<PhysicsBody>();
  SceneObject* arm = Box("Arm", {3, 3}, {0.01f, 0.01f}, false, turner);
  arm->Get<BoxCollider>()->offset = {1e5f, 0};
  Steps(5);
  EXPECT_TRUE(Finite(Where(turner)));
}

}  // namespace
}  // namespace physics_test
