// The street backdrop as the game runs it (the Street and Sandbox scenes at a
// fixed frame time): the layers' relative speeds, the rain's staggered starts,
// the snapped start marker, and a steady frame without heap allocation.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/LevelManagerCat.h"
#include "platform/Engine.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/World.h"
#include "player/CatCharacter.h"
#include "support/AllocationCounter.h"
#include "world/MultipleObjectPooler.h"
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
  // The hazards end lives; these tests watch the backdrop of a run that goes on.
  static void ImmuneCat() {
    for (const auto& character : game::LevelManagerCat::Instance()->PlayableCharacters)
      if (auto* cat = dynamic_cast<game::CatCharacter*>(character.Get())) cat->StartImmunityDuration = 3600;
  }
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

// The prop row as the trace shows it: every kind comes, none before the last
// copy of its kind went back (the pool never grows), each tin can rattles
// once per trip as its trigger meets the ground; and the props stand on the
// sidewalk, whatever height the spawner dropped them at.
TEST_F(StreetBackdropTest, ThePropRowBringsEveryKindOntoTheSidewalkAndTheTinCansRattleOnTheGround) {
  WithTrace();
  options_.frames = 1500;
  Start();
  ASSERT_FALSE(HasFailure());
  ImmuneCat();
  const auto* props = World().FindByName("PropRow")->Get<game::MultipleObjectPooler>();
  ASSERT_NE(props, nullptr);
  std::map<const eng::SceneObject*, int> framesActive;
  int misplaced = 0, checked = 0;
  for (int i = 0; i < 1500; ++i) {
    Run(1);
    for (const auto& ref : props->PooledObjects()) {
      const eng::SceneObject* copy = ref.Get();
      int& frames = framesActive[copy];
      frames = copy->ActiveInScene() ? frames + 1 : 0;
      // The frame of its placement is the spawner's; the next ones are the prop's own.
      if (frames < 2) continue;
      const eng::Vec3 p = copy->GetTransform().Position();
      const float sidewalk = copy->Name().rfind("TinCan", 0) == 0 ? -3.36f : -3.3f;
      misplaced += std::abs(p.y - sidewalk) > 1e-4f || p.z != 2;
      ++checked;
    }
  }
  EXPECT_EQ(misplaced, 0);
  EXPECT_GT(checked, 1000);
  session_->Finish();

  std::set<std::string> kinds;
  std::map<std::string, int> trips, rattles;  // per tin can
  int spawned = 0, recycled = 0, raised = 0;
  for (const auto& r : Trace()) {
    const std::string kind = r["kind"];
    if (kind == "log") {
      EXPECT_NE(r["level"], "warning") << r;
      if (r["text"] == "Trigger Enter") ++rattles[r["object"]];
    }
    if (kind == "pool") {
      EXPECT_NE(r["pool"], "PropRow") << "the row's pool never grows: " << r;
    }
    if (kind == "spawn" && r["spawner"] == "PropRow") {
      ++spawned;
      kinds.insert(r["template"].get<std::string>());
      if (r["template"] == "TinCan") ++trips[r["object"]];
      raised += !r["chained"].get<bool>() && r["y"].get<float>() > -3.3f + 0.5f;
    }
    if (kind == "recycle" && r["template"] != "" && kinds.count(r["template"])) ++recycled;
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"Hydrant", "Mailbox", "Bench", "StreetLamp", "TinCan"}));
  EXPECT_GT(spawned, 20);
  EXPECT_GT(recycled, 10);
  EXPECT_GE(raised, 1) << "the first copy comes a unit up, and is set down";
  ASSERT_FALSE(trips.empty());
  for (const auto& [can, n] : trips) {
    // A can still on its way at the end has had its rattle already, once on the ground.
    EXPECT_EQ(rattles[can], n) << can << ": one rattle per trip";
  }
}

TEST_F(StreetBackdropTest, TheBackdropAndPropRowRunThreeHundredFramesWithoutHeapAllocation) {
  Start();
  ASSERT_FALSE(HasFailure());
  ImmuneCat();  // a death is no steady frame
  // The HUD's texts are measured elsewhere; this is the backdrop's frame.
  World().FindByName("GUI")->SetActive(false);
  // The headless backend's list of sound calls is the tests' record, not the game's.
  static_cast<eng::HeadlessBackend&>(*backend_).Sound().Record(false);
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
  // The prop row: where each copy is now, and the lamps' glows.
  const auto* props = World().FindByName("PropRow")->Get<game::MultipleObjectPooler>();
  ASSERT_NE(props, nullptr);
  std::vector<std::pair<eng::SceneObject*, float>> before;
  std::vector<eng::SpriteRenderer*> glows;
  for (const auto& ref : props->PooledObjects()) {
    eng::SceneObject* copy = ref.Get();
    before.emplace_back(copy, copy->ActiveInScene() ? copy->GetTransform().Position().x : -1e9f);
    if (eng::SceneObject* glow = copy->Find("Glow")) glows.push_back(glow->Get<eng::SpriteRenderer>());
  }
  ASSERT_FALSE(glows.empty());
  int flickering = 0;  // frames on which a lit lamp's glow dipped
  const size_t running = testing_support::AllocationsDuring([&] {
    for (int i = 0; i < 300; ++i) {
      Run(1);
      for (const eng::SpriteRenderer* glow : glows)
        if (glow->Object().ActiveInScene() && glow->color.a < 0.99f) {
          ++flickering;
          break;
        }
    }
  });
  EXPECT_EQ(running, 0u) << "while the level runs";
  EXPECT_GT(X("BuildingsNear"), front - 20) << "the front wrapped meanwhile";
  EXPECT_GT(flickering, 0) << "lamps flickered meanwhile";
  int recycled = 0, placed = 0;
  for (const auto& [copy, x] : before) {
    const bool active = copy->ActiveInScene();
    const float now = active ? copy->GetTransform().Position().x : -1e9f;
    recycled += x > -1e9f && (!active || now > x);  // gone, or gone and placed again
    placed += active && now > x;
  }
  EXPECT_GT(recycled, 0) << "props went back to their pool meanwhile";
  EXPECT_GT(placed, 0) << "and props were placed";
}

}  // namespace
}  // namespace scrolling_test
