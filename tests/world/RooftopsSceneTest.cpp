// The flying level as the game runs it, scripted through its trace: the run
// starts, taps before it do nothing, each flap sets "Jumping" on and off on
// the dragon, its flame and Flappy (two taps within the cooldown make one
// flap), and without taps the dragon falls and explodes on the street.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/GameManagerCat.h"
#include "hud/GUIManagerCat.h"
#include "platform/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "world/SceneRunFixture.h"

namespace scrolling_test {
namespace {

class RooftopsSceneTest : public SceneRunTest {
 protected:
  RooftopsSceneTest() : SceneRunTest("Rooftops") {}

  // Frames of the trace's records of one kind that match.
  template <class Match>
  static std::vector<int> FramesOf(const std::vector<nlohmann::json>& trace, const char* kind, Match&& match) {
    std::vector<int> frames;
    for (const auto& r : trace)
      if (r["kind"] == kind && match(r)) frames.push_back(r["frame"].get<int>());
    return frames;
  }
  static std::vector<int> Param(const std::vector<nlohmann::json>& trace, const std::string& object,
                                const char* name, bool value) {
    return FramesOf(trace, "param", [&](const nlohmann::json& r) {
      return r["object"] == object && r["name"] == name && r["value"] == value;
    });
  }
  static std::vector<int> Event(const std::vector<nlohmann::json>& trace, const char* name) {
    return FramesOf(trace, "event", [&](const nlohmann::json& r) { return r["name"] == name; });
  }
};

TEST_F(RooftopsSceneTest, TapsFlapEveryFlierOnceTheRunStartsAndTheDragonExplodesOnTheGround) {
  WithTrace();
  Script("# before the run: nothing\n30 tap MainAction\n60 tap MainAction\n"
         "# after it: a flap, a second tap within the cooldown, another flap\n"
         "135 tap MainAction\n140 tap MainAction\n160 tap MainAction\n");
  options_.frames = 600;
  Start();
  ASSERT_FALSE(HasFailure());
  Run(600);
  session_->Finish();
  const auto trace = Trace();
  for (const auto& r : trace)
    if (r["kind"] == "log") {
      EXPECT_NE(r["level"], "error") << r;
    }

  const auto start = Event(trace, "GameStart");
  ASSERT_EQ(start.size(), 1u);
  EXPECT_NEAR(start[0], 120, 3) << "a two-second countdown";
  for (const char* flier : {"Dragon (copy)", "Flame", "Flappy (copy)"}) {
    SCOPED_TRACE(flier);
    const auto on = Param(trace, flier, "Jumping", true);
    const auto off = Param(trace, flier, "Jumping", false);
    ASSERT_EQ(on.size(), 2u) << "one flap per tap after the start, one for the two taps within the cooldown";
    ASSERT_EQ(off.size(), 2u);
    EXPECT_GT(on[0], start[0]);
    EXPECT_NEAR(on[0], 135, 1);
    EXPECT_NEAR(on[1], 160, 1);
    EXPECT_EQ(off[0], on[0] + 1);
    EXPECT_EQ(off[1], on[1] + 1);
  }

  const auto grounded = Param(trace, "DragonExplosion (copy)", "Grounded", true);
  ASSERT_EQ(grounded.size(), 1u) << "one explosion where the dragon met the street";
  EXPECT_GT(grounded[0], 160);
  EXPECT_TRUE(Event(trace, "GameOver").empty());
}

// The level places the game's HUD; only its touch controls differ: the flap
// control takes the place of the cat's sets (no shields to raise), and the
// rest is the template's, the lost-life prompt with it.
TEST_F(RooftopsSceneTest, TheHudIsTheTemplatesWithTheFlapControlInPlaceOfTheCatsTouchSets) {
  Start();
  ASSERT_FALSE(HasFailure());
  Run(2);
  const eng::SceneObject& gui = game::GUIManagerCat::Instance()->Object();
  const eng::SceneObject* canvas = gui.Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  ASSERT_EQ(canvas->ChildCount(), 1u) << "neither of the cat's touch sets";
  const eng::SceneObject* flap = canvas->Child(0);
  EXPECT_EQ(flap->Name(), "MainActionButton");
  EXPECT_TRUE(flap->ActiveInScene()) << "the level manager shows it as the single-button set";
  EXPECT_NE(flap->Find("MainActionZone"), nullptr);
  EXPECT_EQ(flap->Find("RainZone"), nullptr);

  const eng::SceneObject* prompt = gui.Find("LifeLostPrompt/Prompt");
  ASSERT_NE(prompt, nullptr);
  for (int i = 0; i < 900 && game::GameManagerCat::Instance()->Status() != game::GameStatus::LifeLost; ++i) Run(1);
  ASSERT_EQ(game::GameManagerCat::Instance()->Status(), game::GameStatus::LifeLost);
  Run(1);
  EXPECT_TRUE(prompt->ActiveInScene()) << "the template's prompt says how to go on";
  EXPECT_EQ(Errors(), "");
}

// Without taps the dragon falls and explodes, Flappy lands on the street and
// waits there until a column standing on the street reaches it. Columns come
// only while the run is on, hanging from the top of the band or standing on
// its bottom, each reaching into it.
TEST_F(RooftopsSceneTest, WithoutTapsTheDragonExplodesAndAColumnOnTheStreetEndsFlappysLife) {
  WithTrace();
  options_.frames = 900;
  options_.seed = 2;  // a street whose columns both hang and stand before Flappy's end
  Start();
  ASSERT_FALSE(HasFailure());
  eng::World& world = session_->GetEngine().GetWorld();
  eng::Vec3 flappy{0, 0, 0};
  const eng::SceneObject* killer = nullptr;
  for (int i = 0; i < 900 && !killer; ++i) {
    Run(1);
    const eng::SceneObject* bird = world.FindByName("Flappy (copy)");
    if (bird && bird->ActiveInScene()) {
      flappy = bird->GetTransform().Position();
      continue;
    }
    if (game::GameManagerCat::Instance()->Status() != game::GameStatus::LifeLost) continue;
    // Flappy is gone: the column that took it is where it sat.
    world.ForEachObject([&](eng::SceneObject& o) {
      if (o.ActiveInScene() && o.Name().rfind("CloudColumn-", 0) == 0 &&
          std::abs(o.GetTransform().Position().x - flappy.x) < 1.5f)
        killer = &o;
    });
    ASSERT_NE(killer, nullptr) << "no column at Flappy's x " << flappy.x;
  }
  ASSERT_NE(killer, nullptr) << "Flappy outlived the run";
  EXPECT_NEAR(flappy.y, -3.4f + 0.425f, 0.05f) << "it sat on the street";
  EXPECT_GT(killer->GetTransform().LocalScale().y, 0) << "a column standing on the street, not hanging";
  session_->Finish();

  const auto trace = Trace();
  const auto start = Event(trace, "GameStart");
  const auto grounded = Param(trace, "DragonExplosion (copy)", "Grounded", true);
  const auto lost = Event(trace, "LifeLost");
  ASSERT_EQ(start.size(), 1u);
  ASSERT_EQ(grounded.size(), 1u) << "one explosion";
  ASSERT_EQ(lost.size(), 1u) << "one life, when the last flier is gone";
  EXPECT_GT(grounded[0], start[0]);
  EXPECT_GT(lost[0], grounded[0]);
  int above = 0, below = 0;
  for (const auto& r : trace) {
    if (r["kind"] != "spawn") continue;
    EXPECT_GT(r["frame"].get<int>(), start[0]) << "columns only while the run is on";
    EXPECT_LE(r["frame"].get<int>(), lost[0]);
    // A 7-unit column reaching 1 to 5 units into the band [-3.4, 5.4].
    const float y = r["y"];
    if (y > 1) {
      ++above;
      EXPECT_GE(y, 5.4f + 3.5f - 5 - 1e-3f) << r;
      EXPECT_LE(y, 5.4f + 3.5f - 1 + 1e-3f) << r;
    } else {
      ++below;
      EXPECT_GE(y, -3.4f - 3.5f + 1 - 1e-3f) << r;
      EXPECT_LE(y, -3.4f - 3.5f + 5 + 1e-3f) << r;
    }
  }
  EXPECT_GE(above, 1);
  EXPECT_GE(below, 1);
  for (const auto& r : trace)
    if (r["kind"] == "log") {
      EXPECT_NE(r["level"], "error") << r;
    }
}

// Each flier the player flies has the arrow over it from the first frame,
// above its picture and over its middle, whole for the first seconds of the
// run; then it fades and goes, and the fliers fly on unmarked.
TEST_F(RooftopsSceneTest, AnArrowMarksEachOfThePlayersFliersForTheFirstSecondsOfTheRun) {
  WithTrace();
  std::string taps;  // enough flaps to keep both aloft
  for (int frame = 125; frame < 400; frame += 22) taps += std::to_string(frame) + " tap MainAction\n";
  Script(taps);
  Start();
  auto marks = [&] {
    std::vector<std::pair<eng::SceneObject*, eng::SceneObject*>> found;  // flier, its mark
    session_->GetEngine().GetWorld().ForEachObject([&](eng::SceneObject& o) {
      if (o.Name() == "PlayerMark" && o.Parent() && o.Parent()->ActiveInScene()) found.emplace_back(o.Parent(), &o);
    });
    return found;
  };
  Run(60);
  auto shown = marks();
  ASSERT_EQ(shown.size(), 2u) << "the dragon and Flappy";
  for (auto [flier, mark] : shown) {
    SCOPED_TRACE(flier->Name());
    ASSERT_TRUE(mark->ActiveInScene());
    const eng::Bounds body = flier->Get<eng::SpriteRenderer>()->WorldBounds();
    const eng::Bounds arrow = mark->Get<eng::SpriteRenderer>()->WorldBounds();
    EXPECT_GT(arrow.Min().y, body.Max().y) << "above the flier";
    EXPECT_LT(arrow.Min().y - body.Max().y, 0.5f) << "near it";
    EXPECT_GT(arrow.center.x, body.Min().x);
    EXPECT_LT(arrow.center.x, body.Max().x);
    EXPECT_EQ(mark->Get<eng::SpriteRenderer>()->color.a, 1.0f);
  }
  Run(210);  // two and a half seconds into the run
  for (auto [flier, mark] : shown) {
    EXPECT_TRUE(mark->ActiveInScene()) << flier->Name();
    EXPECT_EQ(mark->Get<eng::SpriteRenderer>()->color.a, 1.0f) << flier->Name();
  }
  Run(90);  // four seconds in
  for (auto [flier, mark] : shown) {
    EXPECT_TRUE(flier->ActiveInScene()) << flier->Name() << " flies on";
    EXPECT_FALSE(mark->ActiveInScene()) << flier->Name();
  }
  EXPECT_EQ(Errors(), "");
}

}  // namespace
}  // namespace scrolling_test
