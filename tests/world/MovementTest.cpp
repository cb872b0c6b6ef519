// Moving objects and recycling: speeds on the level's scale, acceleration and
// its reset on reuse, and the recycle bounds with their margin.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/WorldLimits.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/SceneLoader.h"
#include "world/WorldFixture.h"

namespace world_test {
namespace {

class MovementTest : public WorldTest {
 protected:
  eng::SceneObject* Mover(float speed, eng::Vec3 at = {0, 0, 0}) {
    eng::SceneObject* o = world().CreateObject("Mover");
    o->SetActive(false);  // the authored speed is read when created
    o->GetTransform().SetPosition(at);
    o->Add<eng::BoxCollider3D>()->size = {2, 1, 1};
    o->Add<game::PoolableObject>();
    auto* m = o->Add<game::MovingObject>();
    m->Speed = speed;
    o->Add<game::OutOfBoundsRecycle>();
    o->SetActive(true);
    return o;
  }
};

TEST_F(MovementTest, SpeedIsAFactorOfTheLevelSpeedOverTen) {
  level->InitialSpeed = 8;
  struct Case {
    float speed, perSecond;
  } cases[] = {{10, 8}, {5, 4}, {0, 0}};
  Frame();  // the level is at its initial speed from here on
  for (const auto& test : cases) {
    eng::SceneObject* o = Mover(test.speed);
    Frame();  // its first frame, then a second of moves
    const float x0 = o->GetTransform().Position().x;
    Frames(60);
    EXPECT_NEAR(x0 - o->GetTransform().Position().x, test.perSecond, 1e-3) << test.speed;
  }
}

TEST_F(MovementTest, WithoutALevelManagerSpeedTenIsOneUnitASecond) {
  eng::Destroy(levelObject);
  Frame();
  eng::SceneObject* o = Mover(10, {200, 0, 0});
  Frames(60);
  EXPECT_NEAR(o->GetTransform().Position().x, 199, 1e-3);
  EXPECT_TRUE(o->ActiveSelf()) << "no level manager: nothing is recycled";
}

TEST_F(MovementTest, AccelerationRaisesSpeedAndReuseRestoresTheAuthoredOne) {
  eng::SceneObject* o = Mover(10);
  auto* m = o->Get<game::MovingObject>();
  m->Acceleration = 2;
  Frames(60);
  EXPECT_NEAR(m->Speed, 12, 1e-3);
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_EQ(m->Speed, 10);
}

// A speed the physics cannot take: refused in a template, and a body that a
// running speed would throw out of the world stays where it was.
TEST_F(MovementTest, ASpeedBeyondThePhysicsIsRefusedInDataAndHeldAtTheBodyWhileRunning) {
  for (const char* speed : {"3e38", "-3e38"}) {
    const std::string text = std::string(R"({"objects": [{"name": "Dog", "components": [{"type": "MovingObject", "fields": {"Speed": )") +
                             speed + "}}]}]}";
    std::string error;
    EXPECT_FALSE(eng::SceneLoader::Build(world(), "templates/Dog.json", text, eng::kSceneTemplates, error));
    EXPECT_NE(error.find("object 'Dog'"), std::string::npos) << error;
    EXPECT_NE(error.find("component MovingObject, field 'Speed'"), std::string::npos) << error;
  }
  eng::PhysicsSystem physics(engine);
  eng::SceneObject* o = world().CreateObject("Dog");
  o->SetActive(false);
  o->Add<eng::BoxCollider>();
  auto* body = o->Add<eng::PhysicsBody>();
  body->kinematic = true;
  auto* m = o->Add<game::MovingObject>();
  o->SetActive(true);
  m->Speed = -3e38f;  // as a script or an acceleration might leave it
  Frames(30);
  const eng::Vec2 at = body->Position();
  EXPECT_TRUE(std::isfinite(at.x) && std::abs(at.x) <= eng::kMaxCoordinate) << at.x;
  EXPECT_EQ(Warnings("'Dog'"), 1);
}

TEST_F(MovementTest, ACopyGoesOnTheFirstFrameItNoLongerTouchesTheGrownBounds) {
  // Recycle bounds x in [-50, 50], grown by the default 5: the box of the
  // 2-wide mover leaves them when its right edge passes x = -55.
  Frame();
  eng::SceneObject* o = Mover(10, {-53.5f, 0, 0});  // right edge at -52.5, 10 units a second
  int frames = 0;
  while (o->ActiveSelf() && frames < 60) {
    Frame();
    ++frames;
    const float right = o->GetTransform().Position().x + 1;
    if (o->ActiveSelf()) {
      EXPECT_GE(right, -55 - 1e-4) << "still touching";
    }
  }
  EXPECT_FALSE(o->ActiveSelf());
  EXPECT_LT(o->GetTransform().Position().x + 1, -55);
  ASSERT_EQ(records.Of("recycle").size(), 1u);
  EXPECT_EQ(records.Of("recycle")[0].Text("cause"), "bounds");

  eng::SceneObject* deep = Mover(0, {0, 0, 20});  // z outside the box
  Frames(2);
  EXPECT_FALSE(deep->ActiveSelf()) << "a copy outside the box in depth goes at once";
}

}  // namespace
}  // namespace world_test
