// A death during a start countdown, through the game session as `ninelives
// --headless --scene Sandbox` runs it: the shipped HUD and cat, the cat's
// immunity set to 3.5 s whatever the shipped cat has (shorter than the 4 s
// of "3", "2", "1", "GO!"), and a hazard that stays where the cat starts, as
// the one that killed the last cat does while the level stands still.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "core/GameManagerCat.h"
#include "core/LevelManagerCat.h"
#include "hud/GUIManagerCat.h"
#include "platform/Engine.h"
#include "platform/animation/AnimationController.h"
#include "platform/backend/Backend.h"
#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"
#include "platform/ui/UiImage.h"
#include "player/CatCharacter.h"
#include "support/AnsweredConsent.h"
#include "world/SceneRunFixture.h"

namespace {

using Status = game::GameStatus;

// Kills a cat that touches it unless the cat holds the shield it answers to,
// on every physics step of the contact, and never moves.
class StandingHazard : public eng::Component {
 public:
  game::ShieldType shieldWith = game::ShieldType::Dog;
  void OnTriggerBegin(eng::Collider& other) override { Hit(other); }
  void OnTriggerContinue(eng::Collider& other) override { Hit(other); }

 private:
  void Hit(eng::Collider& other) {
    auto* cat = other.Object().Get<game::CatCharacter>();
    if (cat && cat->ActiveShield() != shieldWith) game::LevelManagerCat::Instance()->KillCharacter(cat);
  }
};

class CountdownDeathTest : public scrolling_test::SceneRunTest {
 protected:
  CountdownDeathTest() : SceneRunTest("Sandbox") {
    app::RegisterAllTypes();
    eng::TypeRegistry::Get().Add<StandingHazard>("StandingHazard");
    testing_support::WriteAnsweredConsent(dir_ / "data");
    WithTrace();
    options_.frames = 100000;
  }

  void Start() {
    SceneRunTest::Start();
    ASSERT_FALSE(HasFailure());
    level_ = game::LevelManagerCat::Instance().Get();
    ASSERT_NE(level_, nullptr);
    ASSERT_EQ(level_->PlayableCharacters.size(), 1u);
    auto* cat = dynamic_cast<game::CatCharacter*>(level_->PlayableCharacters[0].Get());
    ASSERT_NE(cat, nullptr);
    cat->StartImmunityDuration = 3.5f;
    ASSERT_EQ(level_->StartCountdown, 3);
    ASSERT_FALSE(level_->StartText.empty());
    PlaceHazardAtTheStart();
  }
  void PlaceHazardAtTheStart() {
    eng::SceneObject* hazard = eng::CreateObject("Hazard");
    hazard->SetLayer(eng::Layers::NameToLayer("Enemy"));
    const eng::Vec3 start = level_->StartingPosition->GetTransform().Position();
    hazard->GetTransform().SetPosition({start.x, start.y + 0.5f, 0});
    auto* trigger = hazard->Add<eng::BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = {0.8f, 0.8f};
    hazard->Add<StandingHazard>();
  }
  // Runs frames until the status is reached; the number of frames run.
  int FramesUntil(Status status, int limit = 600) {
    int n = 0;
    for (; game().Status() != status && n < limit; ++n) session_->RunFrame(kDt);
    return n;
  }
  void Tap(const char* button) {
    eng::Input::Press(button);
    session_->RunFrame(kDt);
    eng::Input::Release(button);
    session_->RunFrame(kDt);
  }
  game::GameManagerCat& game() const { return *game::GameManagerCat::Instance(); }
  game::CatCharacter* CurrentCat() const {
    auto& list = level_->CurrentPlayableCharacters;
    return list.empty() ? nullptr : dynamic_cast<game::CatCharacter*>(list.front().Get());
  }
  std::string CatState() const {
    return CurrentCat()->Cat->Get<eng::AnimationController>()->CurrentState().name;
  }
  eng::SceneObject* Prompt() const { return game::GUIManagerCat::Instance()->Object().Find("LifeLostPrompt/Prompt"); }
  game::LevelManagerCat* level_ = nullptr;
};

TEST_F(CountdownDeathTest, ACatThatDiesInTheRestartCountdownLeavesARunThatTheMainActionContinues) {
  Start();
  ASSERT_FALSE(HasFailure());

  // The first cat dies when its immunity ends, half a second before "GO!" ends.
  const int firstDeath = FramesUntil(Status::LifeLost);
  EXPECT_NEAR(firstDeath * kDt, 3.5f, 0.1f);
  const float savedSpeed = level_->PrevSpeed;
  EXPECT_GT(savedSpeed, 0);
  Run(120);  // past where that countdown would have started the run
  EXPECT_EQ(game().Status(), Status::LifeLost);
  ASSERT_NE(Prompt(), nullptr);
  EXPECT_TRUE(Prompt()->ActiveInScene()) << "the player is told how to go on";

  // The restart: the hazard still stands at the start, the street stands still.
  Tap("MainAction");
  EXPECT_EQ(game().Status(), Status::BeforeGameStart);
  ASSERT_NE(CurrentCat(), nullptr);
  EXPECT_FALSE(Prompt()->ActiveInScene());
  const int secondDeath = FramesUntil(Status::LifeLost);
  EXPECT_NEAR(secondDeath * kDt, 3.5f, 0.1f);
  EXPECT_FLOAT_EQ(level_->PrevSpeed, savedSpeed) << "the second stop kept the speed of the first";
  EXPECT_EQ(game().CurrentLives(), 1);
  Run(120);
  EXPECT_EQ(game().Status(), Status::LifeLost);
  EXPECT_EQ(CurrentCat(), nullptr);
  EXPECT_TRUE(Prompt()->ActiveInScene());
  auto* promptImage = Prompt()->Get<eng::UiImage>();
  const float alphaBefore = promptImage->color.a;
  Run(10);
  EXPECT_NE(promptImage->color.a, alphaBefore) << "the prompt pulses";

  // The main action continues; this time the dog shield keeps the cat alive.
  // While the street stands still the cat sits (once the jump that the held
  // continue button asked for has landed); it runs once the street moves.
  Tap("MainAction");
  Tap("Up");
  Run(120);
  ASSERT_NE(CurrentCat(), nullptr);
  EXPECT_EQ(CatState(), "CatIdle");
  const int restart = FramesUntil(Status::GameInProgress);
  EXPECT_NEAR((restart + 120) * kDt, 4.0f, 0.1f);
  ASSERT_NE(CurrentCat(), nullptr) << "the run goes on with a cat";
  EXPECT_FLOAT_EQ(level_->Speed, savedSpeed);
  Run(2);
  EXPECT_EQ(CatState(), "CatRun");
  EXPECT_FALSE(level_->Stopped);
  const float distance = level_->DistanceTraveled;
  Run(28);
  EXPECT_GT(level_->DistanceTraveled, distance) << "the street moves again";
  session_->Finish();

  // In the trace: after the death in the restart countdown, "reset level", a
  // new countdown and the start.
  const auto trace = Trace();
  std::vector<std::string> story;
  for (const auto& r : trace) {
    const std::string kind = r["kind"];
    if (kind == "event" && r["name"] != "PlayableCharactersInstantiated") story.push_back("event " + std::string(r["name"]));
    if (kind == "status") story.push_back("status " + std::string(r["value"]));
    if (kind == "log" && (r["text"] == "reset level" || std::string(r["text"]).rfind(" Status is :", 0) == 0))
      story.push_back(r["text"]);
  }
  const std::vector<std::string> expected = {
      "status BeforeGameStart", "status BeforeGameStart",  // the first frame's set-up, then its countdown
      " Status is :BeforeGameStart", "status LifeLost", "event LifeLost",
      "reset level", "status BeforeGameStart",
      " Status is :BeforeGameStart", "status LifeLost", "event LifeLost",
      "reset level", "status BeforeGameStart", "status GameInProgress", "event GameStart"};
  EXPECT_EQ(story, expected);
  for (const auto& r : trace) {
    if (r["kind"] == "log") {
      EXPECT_NE(r["level"], "error") << r;
    }
  }
}

}  // namespace
