// A hazard kind the game has never heard of, made here the way a new one is
// made: a class of a few lines and a template. The bot meets and clears it by
// what the hazard answers, the fairness report counts it, and its hint
// announces it; no list of kinds is extended anywhere.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "bot/AutoPlayer.h"
#include "bot/BotReport.h"
#include "core/GameManagerCat.h"
#include "fairness/FairnessReport.h"
#include "hazards/Hazard.h"
#include "platform/assets/Assets.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "player/CatCharacter.h"
#include "support/AssetMirror.h"
#include "world/SceneRunFixture.h"

namespace bot_test {
namespace {

// A puddle: whatever the shield, only a jump keeps the cat dry.
class Puddle : public game::Hazard {
 public:
  // No look at ActiveShield here, so a shielded cat dies as well. A collider that CatOf finds no
  // cat for is let through without effect.
  void CollisionWithPlayer(eng::Collider& other) override {
    if (game::CatCharacter* cat = CatOf(other)) KillCat(*cat);
  }
  // This answer is what the test later finds in the hint's trace record as "jump".
  game::HazardAnswer Answer() const override { return {game::HazardAnswer::Action::Jump}; }
};

// The box is 0.3 high and raised by 0.15, so its bottom lies at the object's own origin (0.15 -
// 0.3 / 2 = 0). The component type "Puddle" has to match the name the test registers, and the ref
// 2 in FirstHit has to match the id of the ButtonAnimation, which starts disabled.
constexpr const char* kPuddleTemplate = R"({"objects": [
  {"name": "Puddle", "tag": "Hazard", "layer": "Enemy",
   "components": [
     {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [1.2, 0.3], "offset": [0, 0.15]}},
     {"type": "SpriteRenderer", "fields": {"sprite": "sprites/hazards/trash_can", "sortingLayer": 1}},
     {"type": "MovingObject", "fields": {"Speed": 2}},
     {"type": "Puddle", "fields": {"collideLayer": ["Player"]}}
   ],
   "children": [
     {"name": "Hint", "layer": "Hints", "transform": {"position": [0, 0.3, 0]},
      "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [1, 0.6]}},
        {"type": "UiImage", "fields": {"color": [1, 1, 1, 0]}},
        {"type": "ButtonAnimation", "id": 2, "enabled": false, "fields": {"animationState": "GameInProgress"}},
        {"type": "FirstHit", "fields": {"anim": {"ref": 2, "component": "ButtonAnimation"}}}
      ]}
   ]}
]})";

class NewHazardKind : public scrolling_test::SceneRunTest {
 protected:
  NewHazardKind() : SceneRunTest("Street") {
    const auto mirror = dir_ / "assets";
    // The stream is a temporary, so the template is flushed and closed at the end of this
    // statement, before the session starts on the mirrored assets.
    std::ofstream(testing_support::MirrorAssetsBut(NL_ASSET_DIR, mirror, "templates/Puddle.json")) << kPuddleTemplate;
    options_.assetsDir = mirror.string();
    options_.autoplay = bot::AutoPlayer::kDefaultReaction;
    options_.seed = 3;
    WithTrace();
  }

  // Counts trace records of one kind whose key holds the value. A record without the key reads as
  // "" and does not match; a key holding something other than a string would throw.
  int Count(const std::string& kind, const char* key, const char* value) {
    int n = 0;
    for (const auto& r : Trace()) n += r["kind"] == kind && r.value(key, "") == value;
    return n;
  }
};

TEST_F(NewHazardKind, TheBotJumpsItTheReportCountsItAndItsHintAnnouncesIt) {
  Start();
  // A failed ASSERT inside Start returns only from Start, so the test has to stop itself here.
  ASSERT_FALSE(HasFailure());
  // Registered before the template is asked for, since the template names the class only by this
  // string.
  eng::TypeRegistry::Get().Add<Puddle, game::Hazard>("Puddle");
  eng::World& world = session_->GetEngine().GetWorld();
  // With the spawners off the puddle is the one obstacle on the street, which the counts of
  // exactly 1 below rely on.
  world.FindByName("Spawners")->SetActive(false);
  for (int i = 0; i < 600 && game::GameManagerCat::Instance()->Status() != game::GameStatus::GameInProgress; ++i) Run(1);
  const eng::SceneObject* original = eng::Assets::Template("templates/Puddle");
  ASSERT_NE(original, nullptr) << Errors();
  const eng::ObjectRef puddle(world.Clone(*original, {14, -3.4f, -1}, eng::Quat(1, 0, 0, 0)));
  // Ends once the puddle is gone or has passed x = -12, from 14 at the start, and after 900 frames
  // at the latest.
  for (int i = 0; i < 900 && puddle.Get() && puddle.Get()->GetTransform().Position().x > -12; ++i) Run(1);
  session_->Finish();

  // A lost life would have moved the status to LifeLost.
  EXPECT_EQ(game::GameManagerCat::Instance()->Status(), game::GameStatus::GameInProgress) << Errors();
  const bot::AutoPlayer& player = *session_->Bot();
  ASSERT_EQ(player.Meetings().size(), 1u);
  EXPECT_STREQ(player.Meetings().front().kind, "Puddle");
  EXPECT_GT(player.Meetings().front().slack, 0.0f);
  EXPECT_TRUE(player.Deaths().empty());
  EXPECT_EQ(Count("hazard", "type", "Puddle"), 1);
  EXPECT_EQ(Count("hazard", "outcome", "avoided"), 1) << "jumped, not shielded";
  EXPECT_EQ(Count("bot", "type", "Puddle"), 1);
  EXPECT_EQ(Count("hint", "type", "Puddle"), 1);
  EXPECT_EQ(Count("hint", "answer", "jump"), 1);

  fairness::Run run;
  std::string error;
  // The report takes the same path as a seed's in a fairness run: written as JSON by the bot's
  // side, then parsed by Add.
  ASSERT_TRUE(run.Add(3, bot::ReportJson(player, 3, session_->FramesRun()), error)) << error;
  EXPECT_EQ(run.met, 1u);
  EXPECT_EQ(run.metByKind["Puddle"], 1);
  fairness::Summary summary;
  summary.runs.push_back(run);
  EXPECT_NE(fairness::Svg(summary).find(">Puddle</text>"), std::string::npos) << "in the picture's legend";
  EXPECT_EQ(Errors(), "");
}

}  // namespace
}  // namespace bot_test
