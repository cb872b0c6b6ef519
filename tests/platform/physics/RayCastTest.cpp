// Ray casts: the nearest collider of the mask, other layers ignored, a hit at
// distance 0 from inside, misses as empty hits, and the debug line.
#include <functional>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

// Boxes along the x axis, placed so the expected numbers can be worked out by hand. Step, 1 wide
// about x 5, starts at 4.5; Wall, 3 tall, stands behind it from 7.5; Bush, in another layer, spans
// 1.5 to 2.5 in front of both. Cloud hangs above Step with its top at y 3.5, clear of the
// horizontal rays. Moving a box changes the distances in the cases below.
class RayCastTest : public PhysicsTest {
 protected:
  RayCastTest() {
    Box("Bush", {2, 0}, {1, 1})->SetLayer(Layer("Enemy"));
    Box("Step", {5, 0}, {1, 1})->SetLayer(Layer("Ground"));
    Box("Wall", {8, 0}, {1, 3})->SetLayer(Layer("Ground"));
    Box("Cloud", {5, 3}, {1, 1}, true)->SetLayer(Layer("Ground"));
  }
};

struct RayCase {
  const char* name;
  Vec2 origin, direction;
  float length;
  const char* mask;  // a layer name, or "" for no layer
  const char* hit;   // the collider's object, or "" for a miss
  float distance;
  Vec2 point;
};
void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }


class RayCastCases : public RayCastTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayCastCases, HitsTheNearestColliderOfTheMask) {
  const RayCase& c = GetParam();
  // An empty name becomes mask 0 without going through Layers::Mask, so EmptyMask tests a ray that
  // may hit no layer at all.
  const uint32_t mask = *c.mask ? Layers::Mask({c.mask}) : 0;
  const RayHit hit = Physics::RayCast(c.origin, c.direction, c.length, mask);
  // A miss must read as false and carry no collider. Its distance is 0, the same as a hit from
  // inside, so callers have to tell the two apart by the hit itself and not by the distance.
  if (!*c.hit) {
    EXPECT_FALSE(hit);
    EXPECT_EQ(hit.collider, nullptr);
    EXPECT_EQ(hit.distance, 0.0f);
    return;
  }
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->Name(), c.hit);
  EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
  EXPECT_NEAR(hit.point.x, c.point.x, 1e-4f);
  EXPECT_NEAR(hit.point.y, c.point.y, 1e-4f);
}

// Distances are in world units whatever the direction's length: {3, 0} still gives 4.5, not 1.5.
// TooShort has length 4 against a face at 4.5. Cloud's ray starts at y 6 and meets the top at 3.5,
// hence 2.5. The case names become part of the test names, so they must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Rays, RayCastCases,
    ::testing::Values(RayCase{"NearestOfTheMask", {0, 0}, {1, 0}, 20, "Ground", "Step", 4.5f, {4.5f, 0}},
                      RayCase{"OtherLayersIgnored", {0, 0}, {1, 0}, 20, "Enemy", "Bush", 1.5f, {1.5f, 0}},
                      RayCase{"DirectionNeedNotBeUnit", {0, 0}, {3, 0}, 20, "Ground", "Step", 4.5f, {4.5f, 0}},
                      RayCase{"PastAnotherLayersCollider", {2, 0}, {1, 0}, 20, "Ground", "Step", 2.5f, {4.5f, 0}},
                      RayCase{"FromInsideAtZero", {5, 0.2f}, {0, -1}, 10, "Ground", "Step", 0, {5, 0.2f}},
                      RayCase{"FromTheEdgeAtZero", {5, 0.5f}, {0, -1}, 10, "Ground", "Step", 0, {5, 0.5f}},
                      RayCase{"TriggersAreHit", {5, 6}, {0, -1}, 10, "Ground", "Cloud", 2.5f, {5, 3.5f}},
                      RayCase{"TooShort", {0, 0}, {1, 0}, 4, "Ground", "", 0, {0, 0}},
                      RayCase{"Away", {0, 0}, {-1, 0}, 20, "Ground", "", 0, {0, 0}},
                      RayCase{"EmptyMask", {0, 0}, {1, 0}, 20, "", "", 0, {0, 0}},
                      RayCase{"NoDirection", {0, 0}, {0, 0}, 20, "Ground", "", 0, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The cat's bottom is at 0.499 - 0.5 = -0.001, so the rays start just inside the ground and must
// report it at distance 0. The cat is in another layer because the rays start on its own edge, and
// it must not be the answer.
TEST_F(PhysicsTest, RaysFromACatSunkIntoTheGroundStillHitIt) {
  Ground();
  SceneObject* cat = Box("Cat", {0, 0.499f}, {1, 1});  // a hair below the ground's top
  cat->SetLayer(Layer("Player"));
  const Bounds b = cat->Get<BoxCollider>()->WorldBounds();
  const uint32_t ground = Layers::Mask({"Ground"});
  for (float x : {b.Min().x, b.center.x, b.Max().x}) {
    const RayHit hit = Physics::RayCast({x, b.Min().y}, {0, -1}, 10, ground);
    ASSERT_TRUE(hit) << x;
    EXPECT_EQ(hit.collider->Name(), "Ground");
    EXPECT_EQ(hit.distance, 0.0f);
  }
}

// No step runs between the changes and the rays: a new box and a deactivated one must both show at
// once. Step's top is at -2 + 0.5 = -1.5, hence 1.5.
TEST_F(PhysicsTest, RaysSeeCollidersAsSoonAsTheyAreEnabledAndNotAfterwards) {
  SceneObject* step = Box("Step", {0, -2}, {1, 1});
  step->SetLayer(Layer("Ground"));
  const uint32_t ground = Layers::Mask({"Ground"});
  EXPECT_NEAR(Physics::RayCast({0, 0}, {0, -1}, 10, ground).distance, 1.5f, 1e-4f);
  step->SetActive(false);
  EXPECT_FALSE(Physics::RayCast({0, 0}, {0, -1}, 10, ground));
}

// The same ray asked again, after one change to what it can see: every
// change shows, however the simulation keeps its earlier answers.
class RayChangeCases;
struct ChangeCase {
  const char* name;
  // Gets the fixture so that a case can choose whether to step. Moves and resizes step before the
  // ray is asked again; changes of layer or activity do not, and must show without it.
  std::function<void(RayChangeCases&, SceneObject* step, SceneObject* crate)> change;
  float distance;  // of the ray down from (0, 0) afterwards; -1 for a miss
};
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

// The using lines make these helpers public here, as the lambdas of the cases are not members of
// the fixture and call them from outside.
class RayChangeCases : public PhysicsTest, public ::testing::WithParamInterface<ChangeCase> {
 public:
  using PhysicsTest::Box;
  using PhysicsTest::Layer;
  using PhysicsTest::Step;
};

TEST_P(RayChangeCases, ARayAskedAgainSeesTheChange) {
  SceneObject* step = Box("Step", {0, -2}, {1, 1});
  step->SetLayer(Layer("Ground"));
  // Spans y -1 to 0, so its top edge lies on the ray's origin: once it joins the mask the distance
  // is 0.
  SceneObject* crate = Box("Crate", {0, -0.5f}, {1, 1}, true);  // above it on the ray, in another layer
  crate->SetLayer(Layer("Enemy"));
  const uint32_t ground = Layers::Mask({"Ground"});
  Step();
  // This first asking gives the simulation an answer that it could wrongly repeat after the
  // change.
  ASSERT_NEAR(Physics::RayCast({0, 0}, {0, -1}, 10, ground).distance, 1.5f, 1e-4f);
  GetParam().change(*this, step, crate);
  const RayHit hit = Physics::RayCast({0, 0}, {0, -1}, 10, ground);
  // Negative marks a miss because 0 is a real distance here.
  if (GetParam().distance < 0) {
    EXPECT_FALSE(hit);
    return;
  }
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.distance, GetParam().distance, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RayChangeCases,
    ::testing::Values(
        ChangeCase{"NothingMoved", [](RayChangeCases& t, SceneObject*, SceneObject*) { t.Step(); }, 1.5f},
        ChangeCase{"AnotherLayerMoved",
                   [](RayChangeCases& t, SceneObject*, SceneObject* crate) {
                     crate->GetTransform().SetPosition({0, -4, 0});
                     t.Step();
                   },
                   1.5f},
        ChangeCase{"MovedByAScript",
                   [](RayChangeCases& t, SceneObject* step, SceneObject*) {
                     step->GetTransform().SetPosition({0, -3, 0});
                     t.Step();
                   },
                   2.5f},
        ChangeCase{"Resized",
                   [](RayChangeCases& t, SceneObject* step, SceneObject*) {
                     // 3 tall about y -2 reaches up to -0.5. The size is a plain field, so no
                     // setter announces the change.
                     step->Get<BoxCollider>()->size = {1, 3};
                     t.Step();
                   },
                   0.5f},
        ChangeCase{"LeftTheLayer", [](RayChangeCases&, SceneObject* step, SceneObject*) { step->SetLayer(0); }, -1},
        ChangeCase{"AnotherObjectJoinedTheLayer",
                   [](RayChangeCases&, SceneObject*, SceneObject* crate) { crate->SetLayer(RayChangeCases::Layer("Ground")); },
                   0},
        ChangeCase{"Disabled", [](RayChangeCases&, SceneObject* step, SceneObject*) { step->SetActive(false); }, -1},
        ChangeCase{"ABodyFellIntoTheRay",
                   [](RayChangeCases& t, SceneObject*, SceneObject*) {
                     SceneObject* ball = t.Box("Ball", {0, -0.2f}, {0.2f, 0.2f});
                     ball->SetLayer(RayChangeCases::Layer("Ground"));
                     ball->Add<PhysicsBody>()->gravityScale = 0;
                     t.Step();
                     // Asked between the two steps so that there is an answer of 0.1 to go stale
                     // when the ball moves on to y -0.4, its top at -0.3.
                     EXPECT_NEAR(Physics::RayCast({0, 0}, {0, -1}, 10, Layers::Mask({"Ground"})).distance, 0.1f, 1e-4f);
                     ball->Get<PhysicsBody>()->SetVelocity({0, -10});
                     t.Step();  // 0.2 lower
                   },
                   0.3f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RayCastTest, DebugRaysAreDrawnUpToTheHitWhenAskedFor) {
  struct Line {
    Vec2 from, to;
    Color color;
  };
  std::vector<Line> lines;
  Physics::SetDebugLineDrawer([&](const Vec2& from, const Vec2& to, const Color& c) { lines.push_back({from, to, c}); });
  const uint32_t ground = Layers::Mask({"Ground"});
  Physics::RayCast({0, 0}, {1, 0}, 20, ground);                              // no debug
  Physics::RayCast({0, 0}, {1, 0}, 20, ground, true, Color(1, 0, 0, 1));     // hits Step
  Physics::RayCast({0, 0}, {-1, 0}, 3, ground, true);                        // misses
  // The drawer refers to the local lines, so it must be gone before the test returns. It is taken
  // off ahead of the ASSERT below, which could leave early.
  Physics::SetDebugLineDrawer(nullptr);
  Physics::RayCast({0, 0}, {1, 0}, 20, ground, true);                        // no drawer: nothing, no crash

  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].to, Vec2(4.5f, 0));
  EXPECT_EQ(lines[0].color, Color(1, 0, 0, 1));
  EXPECT_EQ(lines[1].from, Vec2(0, 0));
  EXPECT_EQ(lines[1].to, Vec2(-3, 0));
}

}  // namespace
}  // namespace physics_test
