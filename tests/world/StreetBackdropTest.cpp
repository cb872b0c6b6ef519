// The street backdrop as the game runs it (the Street and Sandbox scenes at a
// fixed frame time): the layers' relative speeds, the rain's staggered starts,
// the snapped start marker, and a steady frame without heap allocation.
#include <gtest/gtest.h>

#include <cmath>

#include "core/LevelManagerCat.h"
#include "platform/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/World.h"
#include "support/AllocationCounter.h"
#include "world/Parallax.h"
#include "world/ParallaxOffset.h"
#include "world/SceneRunFixture.h"
#include "world/WindowLight.h"

namespace scrolling_test {
namespace {

class StreetBackdropTest : public SceneRunTest {
 protected:
  StreetBackdropTest() : SceneRunTest("Street") {}
  eng::World& World() { return session_->GetEngine().GetWorld(); }
  float X(const char* name) { return World().FindByName(name)->GetTransform().Position().x; }
};

TEST_F(StreetBackdropTest, TheFarSkylineMovesAThirdOfTheFrontAndTheGroundAsMuchAsTheFront) {
  Start();
  ASSERT_FALSE(HasFailure());
  Run(240);  // past the countdown
  eng::SceneObject* ground = World().FindByName("Ground");
  ASSERT_NE(ground, nullptr);
  auto* groundTexture = ground->Get<eng::SpriteRenderer>();
  const float groundWidth = groundTexture->WorldBounds().Size().x;
  EXPECT_NEAR(groundWidth, 20, 1e-3);
  int compared = 0;
  for (int i = 0; i < 120; ++i) {
    const float front = X("BuildingsNear"), far = X("BuildingsFar"), offset = groundTexture->textureOffset.x;
    Run(1);
    const float frontStep = front - X("BuildingsNear"), farStep = far - X("BuildingsFar");
    float offsetStep = groundTexture->textureOffset.x - offset;
    if (offsetStep < 0) offsetStep += 1;  // wrapped
    if (std::abs(frontStep) > 1 || std::abs(farStep) > 1) continue;  // a layer jumped back a width
    ASSERT_GT(frontStep, 0);
    EXPECT_NEAR(farStep, frontStep / 3, 1e-4);
    EXPECT_NEAR(offsetStep * groundWidth, frontStep, 1e-4);
    ++compared;
  }
  EXPECT_GT(compared, 100);
  EXPECT_TRUE(Errors().empty()) << Errors();
}

TEST_F(StreetBackdropTest, TheTraceLogsTheRainStartsAndTheStartSitsOnTheGround) {
  WithTrace();
  options_.frames = 30;
  Start();
  ASSERT_FALSE(HasFailure());
  Run(30);
  eng::SceneObject* start = World().FindByName("Start");
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->GetTransform().Position(), eng::Vec3(-5, -3.4f, 0)) << "snapped onto the ground";
  session_->Finish();
  std::vector<std::string> rain;
  for (const auto& r : Trace())
    if (r["kind"] == "log" && r.value("object", "").rfind("Rain", 0) == 0) rain.push_back(r["text"]);
  // Two awnings on the front and two on its clone, five columns each.
  ASSERT_EQ(rain.size(), 20u);
  const char* wave[] = {"0", "0.25", "0.5", "0.75", "1"};
  for (size_t i = 0; i < rain.size(); ++i) EXPECT_EQ(rain[i], wave[i % 5]) << i;
}

TEST_F(StreetBackdropTest, TheBackdropRunsThreeHundredFramesWithoutHeapAllocation) {
  Start();
  ASSERT_FALSE(HasFailure());
  // The HUD's texts are measured elsewhere; this is the backdrop's frame.
  World().FindByName("GUI")->SetActive(false);
  const auto windows = [&](int& lit, int& tried) {
    lit = tried = 0;
    World().ForEachObject([&](eng::SceneObject& o) {
      if (auto* w = o.Get<game::WindowLight>()) {
        lit += w->lightsOn;
        tried += w->RandomTry;
      }
    });
  };
  // The street scrolls from the first frame: the windows come on screen during
  // the countdown, so that is where their tries are measured.
  Run(10);  // the first windows, a clone of every layer
  int litBefore, triedBefore, lit, tried;
  windows(litBefore, triedBefore);
  const size_t countdown = testing_support::AllocationsDuring([&] { Run(220); });
  windows(lit, tried);
  EXPECT_EQ(countdown, 0u) << "while the countdown runs";
  EXPECT_GT(lit, litBefore) << "windows lit meanwhile";
  EXPECT_GT(tried, triedBefore) << "and windows coming on screen tried their luck";

  Run(15);  // the level's start (its scoring)
  const float front = X("BuildingsNear");
  const size_t running = testing_support::AllocationsDuring([&] { Run(300); });
  EXPECT_EQ(running, 0u) << "while the level runs";
  EXPECT_GT(X("BuildingsNear"), front - 20) << "the front wrapped meanwhile";
}

}  // namespace
}  // namespace scrolling_test
