// The bot on the street with the spawners off and one thing placed at a time:
// it holds the right shield up, jumps a trash can, takes a bird up high only
// when that costs no jump, acts only after its reaction time, fails on what
// comes too close to react to, and goes on after the lost life.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "bot/AutoPlayer.h"
#include "core/GameManagerCat.h"
#include "core/LevelManagerCat.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/World.h"
#include "player/CatCharacter.h"
#include "world/SceneRunFixture.h"

namespace bot_test {
namespace {

using game::GameManagerCat;
using game::ShieldType;
using Status = game::GameStatus;

constexpr float kGround = -3.4f;  // where the street's spawners set hazards down

class BotOnTheStreet : public scrolling_test::SceneRunTest {
 protected:
  BotOnTheStreet() : SceneRunTest("Street") {
    options_.autoplay = bot::AutoPlayer::kDefaultReaction;
    options_.seed = 3;
    WithTrace();
  }

  eng::World& World() { return session_->GetEngine().GetWorld(); }
  bot::AutoPlayer& Bot() { return *session_->Bot(); }
  Status GameStatus() { return GameManagerCat::Instance()->Status(); }
  game::CatCharacter* Cat() {
    auto& list = game::LevelManagerCat::Instance()->CurrentPlayableCharacters;
    return list.empty() ? nullptr : dynamic_cast<game::CatCharacter*>(list.front().Get());
  }

  // The street running, nothing spawning, the cat past its start immunity.
  void StartQuietStreet() {
    Start();
    World().FindByName("Spawners")->SetActive(false);
    for (int i = 0; i < 600 && GameStatus() != Status::GameInProgress; ++i) Run(1);
    ASSERT_EQ(GameStatus(), Status::GameInProgress);
    ASSERT_NE(Cat(), nullptr);
    Cat()->EnableCollisions();
  }

  // A copy of one of the scene's templates set down at x (and height above the ground).
  eng::SceneObject* Place(const std::string& name, float x, float lift = 0) {
    const eng::SceneObject* original = nullptr;
    World().ForEachObject(
        [&](eng::SceneObject& o) {
          if (!original && o.Name() == name && o.Parent() && o.Parent()->Name() == "Templates") original = &o;
        },
        true);
    EXPECT_NE(original, nullptr) << name;
    if (!original) return nullptr;
    return World().Clone(*original, {x, kGround + lift, -1}, eng::Quat(1, 0, 0, 0));
  }

  // Whether any picture of the object is inside the camera's view.
  static bool Drawn(const eng::SceneObject& o) {
    const eng::Bounds v = eng::Camera::Main()->ViewBounds();
    bool seen = false;
    if (const auto* r = o.Get<eng::SpriteRenderer>()) {
      const eng::Bounds b = r->WorldBounds();
      seen = b.center.x - b.extents.x < v.center.x + v.extents.x;
    }
    for (size_t i = 0; i < o.ChildCount(); ++i) seen = seen || Drawn(*o.Child(i));
    return seen;
  }

  // Runs until the object is out of the game or the frames are used up;
  // returns the frame it first came into view (0: never).
  int RunPast(eng::SceneObject* object, int frames) {
    int seenAt = 0;
    const eng::ObjectRef ref(object);
    for (int i = 0; i < frames; ++i) {
      Run(1);
      const eng::SceneObject* o = ref.Get();
      if (!o || !o->ActiveInScene()) break;
      if (!seenAt && Drawn(*o)) seenAt = session_->FramesRun();
    }
    return seenAt;
  }

  // The trace's records of a kind, and a field's value on the first of them that matches.
  std::vector<nlohmann::json> Records(const std::string& kind) {
    std::vector<nlohmann::json> out;  // the session flushes the trace every frame
    for (const auto& r : Trace())
      if (r["kind"] == kind) out.push_back(r);
    return out;
  }
  int FirstPress(const std::string& button) {
    for (const auto& r : Records("input"))
      if (r["button"] == button && r["edge"] == "down") return r["frame"];
    return 0;
  }
};

struct HazardCase {
  const char* templateName;
  ShieldType startShield;  // the cat starts with the wrong one
  const char* button;      // what the bot must press
  const char* outcome;
};

class BotMeetsHazard : public BotOnTheStreet, public ::testing::WithParamInterface<HazardCase> {};

TEST_P(BotMeetsHazard, ActsAfterItsReactionTimeAndComesThrough) {
  const HazardCase c = GetParam();
  StartQuietStreet();
  Cat()->SetActiveShield(c.startShield);
  const int startFrame = session_->FramesRun();
  eng::SceneObject* hazard = Place(c.templateName, 14);  // beyond the right edge of the view
  const int seen = RunPast(hazard, 600);
  ASSERT_GT(seen, startFrame);
  EXPECT_EQ(GameStatus(), Status::GameInProgress) << Errors();

  ASSERT_EQ(Bot().Meetings().size(), 1u);
  const bot::Meeting& m = Bot().Meetings().front();
  EXPECT_FALSE(m.killed);
  EXPECT_GT(m.slack, 0.0f);
  EXPECT_TRUE(Bot().Deaths().empty());
  // Nothing pressed while it was off the view or just in it.
  const int press = FirstPress(c.button);
  ASSERT_GT(press, 0);
  EXPECT_GE((press - seen) * kDt, bot::AutoPlayer::kDefaultReaction - 1e-4f) << "pressed at " << press << ", seen at " << seen;
  EXPECT_EQ(FirstPress("Pause"), 0);
  bool settled = false;
  for (const auto& r : Records("hazard")) settled = settled || r["outcome"] == c.outcome;
  EXPECT_TRUE(settled) << c.templateName;
}

INSTANTIATE_TEST_SUITE_P(Street, BotMeetsHazard,
                         ::testing::Values(HazardCase{"RainCloud", ShieldType::Dog, "Left", "blocked"},
                                           HazardCase{"Dog", ShieldType::Rain, "Up", "blocked"},
                                           HazardCase{"Alien", ShieldType::Rain, "Right", "blocked"},
                                           HazardCase{"TrashCan", ShieldType::Rain, "MainAction", "avoided"}),
                         [](const auto& info) { return std::string(info.param.templateName); });

TEST_F(BotOnTheStreet, FailsAtWhatComesTooCloseToReactToAndGoesOnAfterTheLostLife) {
  StartQuietStreet();
  Cat()->SetActiveShield(ShieldType::Dog);
  // The rain column's edge 0.5 units from the cat: at 8 units a second it is
  // there in about 60 ms, far inside the reaction time.
  Place("RainCloud", -2.8f);
  for (int i = 0; i < 60 && GameStatus() == Status::GameInProgress; ++i) Run(1);
  ASSERT_EQ(GameStatus(), Status::LifeLost);
  Run(1);  // the bot sees the death before the next frame
  ASSERT_EQ(Bot().Deaths().size(), 1u);
  EXPECT_STREQ(Bot().Deaths().front().kind, "RainCloud");
  ASSERT_EQ(Bot().Meetings().size(), 1u);
  EXPECT_TRUE(Bot().Meetings().front().killed);
  EXPECT_LT(Bot().Meetings().front().slack, 0.0f);
  EXPECT_EQ(FirstPress("Left"), 0) << "no shield before the reaction time";

  // The continue comes from the bot; the run goes on in progress.
  for (int i = 0; i < 600 && GameStatus() != Status::GameInProgress; ++i) Run(1);
  EXPECT_EQ(GameStatus(), Status::GameInProgress);
  bool reset = false;
  for (const auto& r : Records("log")) reset = reset || r["text"] == "reset level";
  EXPECT_TRUE(reset);
  EXPECT_EQ(FirstPress("Pause"), 0);
}

struct BirdCase {
  const char* name;
  float canAt;  // 0: no trash can
  bool caught;
};

class BotSeesBird : public BotOnTheStreet, public ::testing::WithParamInterface<BirdCase> {};

TEST_P(BotSeesBird, JumpsForItOnlyWhenNoTrashCanNeedsTheCat) {
  const BirdCase c = GetParam();
  StartQuietStreet();
  // Slow enough that the flight ends before a trash can coming into view
  // could need the cat: at the street's own speed the bot rightly lets a
  // bird up high go.
  game::LevelManagerCat::Instance()->SetSpeed(40);
  game::LevelManagerCat::Instance()->SpeedAcceleration = 0;
  const int shards = GameManagerCat::Instance()->CurrentLifeShards();
  eng::SceneObject* bird = Place("Bird", 12, 1.8f);  // at jump height
  eng::SceneObject* can = c.canAt ? Place("TrashCan", c.canAt) : nullptr;
  RunPast(can ? can : bird, 900);
  EXPECT_EQ(GameStatus(), Status::GameInProgress);
  EXPECT_TRUE(Bot().Deaths().empty());
  EXPECT_EQ(GameManagerCat::Instance()->CurrentLifeShards() > shards, c.caught);
  if (can) {
    bool avoided = false;
    for (const auto& r : Records("hazard")) avoided = avoided || r["outcome"] == "avoided";
    EXPECT_TRUE(avoided);
  }
}

INSTANTIATE_TEST_SUITE_P(Street, BotSeesBird,
                         ::testing::Values(BirdCase{"Alone", 0, true},
                                           // The can close behind needs its jump while the cat would still be up.
                                           BirdCase{"TrashCanCloseBehind", 11, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A person's proxy: each press early or late by up to 40 ms, drawn anew for
// every hazard, so the presses spread round the reaction time and stay
// within the error of it.
class BotWithTimingError : public BotOnTheStreet {
 protected:
  BotWithTimingError() { options_.autoplayJitter = kJitter; }
  static constexpr float kJitter = 0.040f;
};

TEST_F(BotWithTimingError, PressesWithinItsErrorOfTheReactionTime) {
  StartQuietStreet();
  std::set<int> delays;  // frames from sighting to press
  for (int i = 0; i < 8; ++i) {
    const bool left = i % 2 == 0;
    Cat()->SetActiveShield(left ? ShieldType::Dog : ShieldType::Rain);  // the wrong one
    const size_t before = Records("input").size();
    eng::SceneObject* hazard = Place(left ? "RainCloud" : "Alien", 14);
    const int seen = RunPast(hazard, 600);
    ASSERT_GT(seen, 0);
    ASSERT_EQ(GameStatus(), Status::GameInProgress) << "hazard " << i;
    int press = 0;
    const auto inputs = Records("input");
    for (size_t k = before; k < inputs.size() && !press; ++k)
      if (inputs[k]["button"] == (left ? "Left" : "Right") && inputs[k]["edge"] == "down") press = inputs[k]["frame"];
    ASSERT_GT(press, 0) << "hazard " << i;
    const float delay = (press - seen) * kDt;  // the bot looks a frame after the test, and acts on frames
    EXPECT_GE(delay, bot::AutoPlayer::kDefaultReaction - kJitter - 1e-4f) << "hazard " << i;
    EXPECT_LE(delay, bot::AutoPlayer::kDefaultReaction + kJitter + 2 * kDt + 1e-4f) << "hazard " << i;
    delays.insert(press - seen);
  }
  EXPECT_GE(delays.size(), 3u) << "the presses spread round the reaction time";
  EXPECT_TRUE(Bot().Deaths().empty());
}

}  // namespace
}  // namespace bot_test
