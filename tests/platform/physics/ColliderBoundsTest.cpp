// World bounds of 2D and 3D box colliders under offset, scale, rotation and parents.
#include "PhysicsFixture.h"
#include "platform/physics/BoxCollider3D.h"

namespace physics_test {
namespace {

// Places box colliders on scene objects and compares their WorldBounds with centres and extents
// worked out by hand. Each BoundsCase is one run of the parameterised 2D test, always with a
// parent object above the box; a separate test turns and scales a 3D box. Extents are half sizes,
// so a 2 by 4 box has {1, 2, 0}: a 2D box has no depth, though its centre keeps the object's z.
struct BoundsCase {
  const char* name;
  Vec3 parentPosition, parentScale;
  Vec3 position, eulerDegrees, scale;
  Vec2 size, offset;
  Bounds expected;
};
// GoogleTest finds this by argument lookup and prints the case's name; without it a failure would
// show the struct as raw bytes.
void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.name; }


class ColliderBoundsTest : public PhysicsTest, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(ColliderBoundsTest, WorldBoundsFollowTheTransform) {
  const BoundsCase& c = GetParam();
  SceneObject* parent = world().CreateObject("Parent");
  parent->GetTransform().SetLocalPosition(c.parentPosition);
  parent->GetTransform().SetLocalScale(c.parentScale);
  SceneObject* o = world().CreateObject("Box", parent);
  o->GetTransform().SetLocalPosition(c.position);
  o->GetTransform().SetLocalEulerAngles(c.eulerDegrees);
  o->GetTransform().SetLocalScale(c.scale);
  auto* box = o->Add<BoxCollider>();
  box->size = c.size;
  box->offset = c.offset;

  // The bounds are read straight after the transforms are set, with no frame between, so they must
  // come from the current transforms.
  const Bounds b = box->WorldBounds();
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(b.center[i], c.expected.center[i], 1e-4f) << i;
    EXPECT_NEAR(b.extents[i], c.expected.extents[i], 1e-4f) << i;
  }
}

// OffsetAndScale: the offset is scaled before it is added, so x is 1 + 0.5 * 2 = 2. QuarterTurn
// carries offset (1, 0) to (0, 1) and swaps the half sizes. EighthTurn has (1 + 1) * 0.7071 =
// 1.41421. A negative scale mirrors the centre, but extents stay positive. ScaledParent gives 10 +
// 1 * 2 = 12.
INSTANTIATE_TEST_SUITE_P(
    Transforms, ColliderBoundsTest,
    ::testing::Values(
        BoundsCase{"Plain", {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, {0, 0, 0}, {1, 1, 1}, {2, 4}, {0, 0}, {{1, 2, 3}, {1, 2, 0}}},
        BoundsCase{"OffsetAndScale", {0, 0, 0}, {1, 1, 1}, {1, 0, 0}, {0, 0, 0}, {2, 3, 1}, {1, 1}, {0.5f, 1},
                   {{2, 3, 0}, {1, 1.5f, 0}}},
        BoundsCase{"QuarterTurn", {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {2, 4}, {1, 0},
                   {{0, 1, 0}, {2, 1, 0}}},
        BoundsCase{"EighthTurn", {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0, 0, 45}, {1, 1, 1}, {2, 2}, {0, 0},
                   {{0, 0, 0}, {1.41421f, 1.41421f, 0}}},
        BoundsCase{"MirroredMirrorsTheOffset", {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, {-1, 1, 1}, {2, 2}, {1, 0},
                   {{-1, 0, 0}, {1, 1, 0}}},
        BoundsCase{"ScaledParent", {10, 0, 0}, {2, 2, 1}, {1, 1, 0}, {0, 0, 0}, {1, 1, 1}, {1, 1}, {0, 0},
                   {{12, 2, 0}, {1, 1, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, BoxCollider3DBoundsAreTheTurnedAndScaledBox) {
  SceneObject* o = world().CreateObject("Crate3D");
  o->GetTransform().SetPosition({1, 2, 3});
  o->GetTransform().SetEulerAngles({0, 90, 0});
  o->GetTransform().SetLocalScale({2, 1, 1});
  auto* box = o->Add<BoxCollider3D>();
  box->size = {1, 2, 4};
  box->center = {0, 0, 1};
  const Bounds b = box->WorldBounds();
  // A quarter turn about y takes local z to world x and local x to world -z.
  EXPECT_NEAR(b.center.x, 2, 1e-4f);
  // The height is untouched by a turn about y: centre 2, and half of size 2 is 1.
  EXPECT_NEAR(b.center.y, 2, 1e-4f);
  EXPECT_NEAR(b.center.z, 3, 1e-4f);
  // Half of local depth 4 now lies along x, giving 2; local width 1, scaled by 2 and halved, gives
  // 1 along z.
  EXPECT_NEAR(b.extents.x, 2, 1e-4f);
  EXPECT_NEAR(b.extents.y, 1, 1e-4f);
  EXPECT_NEAR(b.extents.z, 1, 1e-4f);
}

}  // namespace
}  // namespace physics_test
