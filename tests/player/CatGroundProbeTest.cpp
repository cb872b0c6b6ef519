// The cat's three-ray ground probe, over ground with a gap in it.
#include <gtest/gtest.h>

#include "player/PlayerFixture.h"
#include "support/NoReferences.h"

namespace player_test {
namespace {

// The ground runs left of x = -1 and right of x = 1; the cat is held still
// (kinematic) wherever a step places it. Its collider is 0.8 wide, so its
// bottom corners are 0.4 either side of its x.
class CatGroundProbeTest : public PlayerTest {
 protected:
  CatGroundProbeTest() {
    eng::Destroy(world().FindByName("Ground"));
    AddGround(-16, -1);
    AddGround(1, 16);
    catTemplate->Get<eng::PhysicsBody>()->kinematic = true;
  }
  void AddGround(float left, float right) {
    eng::SceneObject* ground = world().CreateObject("Ground piece");
    ground->SetLayer(eng::Layers::NameToLayer("Ground"));
    ground->GetTransform().SetPosition({(left + right) / 2, -0.5f, 0});
    ground->Add<eng::BoxCollider>()->size = {right - left, 1};
  }
  void PlaceCat(float x, float y) {
    CatBody().MovePosition({x, y});
    Frames(4);
  }
};

TEST_F(CatGroundProbeTest, OneRayMissingGivesZeroAndAllMissingKeepTheLastValue) {
  struct Step {
    float x, y;
    float distance;
    bool grounded;
    const char* what;
  };
  const Step steps[] = {
      {4, 1, 1, false, "all three rays on the ground"},
      {1.2f, 1, 0, true, "the left corner over the gap"},
      {-1.2f, 2, 0, true, "the right corner over the gap, higher up"},
      {4, 0.5f, 0.5f, false, "back over the ground"},
      {0, 0.5f, 0.5f, false, "all three over the gap: the last distance stays"},
      {4, 0.04f, 0.04f, true, "just inside the tolerance"},
      {4, 0.06f, 0.06f, false, "just outside the tolerance"},
  };
  Frame();
  for (const Step& s : steps) {
    PlaceCat(s.x, s.y);
    EXPECT_NEAR(Cat()->DistanceToTheGround(), s.distance, 1e-3f) << s.what;
    EXPECT_EQ(Cat()->Grounded(), s.grounded) << s.what;
  }
}

// Creation replaces the template's ray length and tolerance with 10 and 0.05.
TEST_F(CatGroundProbeTest, CreationSetsTheRayLengthAndToleranceOverTemplateValues) {
  eng::TypeRegistry& types = eng::TypeRegistry::Get();
  const eng::TypeInfo* cat = types.Find<game::CatCharacter>();
  ASSERT_NE(cat, nullptr);
  testing_support::NoReferences context;
  std::string error;
  ASSERT_TRUE(cat->FindField("_distanceToTheGroundRaycastLength")->read(*catTemplateCharacter, 50, context, error));
  ASSERT_TRUE(cat->FindField("_groundDistanceTolerance")->read(*catTemplateCharacter, 2, context, error));

  Frame();
  PlaceCat(4, 1);
  EXPECT_FALSE(Cat()->Grounded()) << "a tolerance of 2 would count 1 unit as grounded";
  PlaceCat(4, 12);
  EXPECT_NEAR(Cat()->DistanceToTheGround(), 1, 1e-3f) << "a ray of 50 would reach the ground 12 below";
}

}  // namespace
}  // namespace player_test
