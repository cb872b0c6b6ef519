// The cat as content: the sandbox scene with the cat template, run through
// the game session with a scripted input and a trace, as `ninelives
// --headless --scene Sandbox --input ... --trace ...` runs it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "core/GameManagerCat.h"
#include "core/LevelManagerCat.h"
#include "hud/GUIManagerCat.h"
#include "platform/Engine.h"
#include "platform/backend/Backend.h"
#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Layers.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "player/CatAnimEvents.h"
#include "player/CatCharacter.h"
#include "player/PlayerFixture.h"
#include "player/ShieldsVisual.h"
#include "support/AnsweredConsent.h"
#include "world/SceneRunFixture.h"

namespace player_test {
namespace {

// A hazard that slides left into the cat and kills whatever character it touches.
class TestHazard : public eng::Component {
 public:
  float speed = 6;
  void OnUpdate() override {
    eng::Vec3 p = GetTransform().Position();
    GetTransform().SetPosition({p.x - speed * eng::Time::Delta(), p.y, p.z});
  }
  void OnTriggerBegin(eng::Collider& other) override {
    if (!other.Object().CompareTag("Player")) return;
    if (auto* character = other.Object().Get<game::PlayableCharacter>())
      game::LevelManagerCat::Instance()->KillCharacter(character);
  }
};

class SandboxSceneTest : public scrolling_test::SceneRunTest {
 protected:
  SandboxSceneTest() : SceneRunTest("Sandbox") {
    RegisterTypes();
    eng::TypeRegistry::Get().Add<TestHazard>("TestHazard");
    testing_support::WriteAnsweredConsent(dir_ / "data");
    WithTrace();
  }
  ~SandboxSceneTest() override {
    if (backend_) backend_->Close();
  }

  // The frames of the cat's parameter records with this name and value.
  static std::vector<int> ParamFrames(const std::vector<nlohmann::json>& trace, const char* name, bool value) {
    std::vector<int> frames;
    for (const auto& r : trace)
      if (r["kind"] == "param" && r["object"] == "Cat" && r["name"] == name && r["value"] == value)
        frames.push_back(r["frame"].get<int>());
    return frames;
  }
  // A session as `ninelives --headless` makes it: on the headless backend
  // (the session opens it), which routes the script's pointers to the UI.
  std::unique_ptr<app::GameSession> StartSession() {
    backend_ = eng::CreateHeadlessBackend();
    auto session = std::make_unique<app::GameSession>(options_);
    EXPECT_TRUE(session->Start(backend_.get())) << session->Error() << Errors();
    return session;
  }
  static game::CatCharacter* CurrentCat() {
    auto& list = game::LevelManagerCat::Instance()->CurrentPlayableCharacters;
    return list.empty() ? nullptr : dynamic_cast<game::CatCharacter*>(list.front().Get());
  }

};

TEST_F(SandboxSceneTest, AScriptedJumpWindsUpTakesOffAndLands) {
  Script("# after the countdown and the immunity\n300 tap MainAction\n");
  options_.frames = 420;
  {
    auto session = StartSession();
    ASSERT_FALSE(HasFailure());
    while (!session->FramesDone()) session->RunFrame(kDt);
    ASSERT_NE(CurrentCat(), nullptr);
    EXPECT_EQ(CurrentCat()->Cat->Get<game::CatAnimEvents>()->currentSegment, "JumpMiddle")
        << "the jump clip's events marked its segments up to the landing";
    session->Finish();
  }
  const auto trace = Trace();
  for (const auto& r : trace)
    if (r["kind"] == "log") {
      EXPECT_NE(r["level"], "error") << r;
    }

  const auto jumpOn = ParamFrames(trace, "Jump", true);
  const auto jumpOff = ParamFrames(trace, "Jump", false);
  ASSERT_EQ(jumpOn.size(), 1u);
  ASSERT_EQ(jumpOff.size(), 1u);
  EXPECT_GE(jumpOn[0], 300);
  EXPECT_LE(jumpOn[0], 301);
  EXPECT_NEAR((jumpOff[0] - jumpOn[0]) * kDt, 0.25f, 1.5f * kDt) << "the wind-up of the jump clip";

  int leftGround = 0, landed = 0;
  for (int f : ParamFrames(trace, "Grounded", false))
    if (f >= jumpOff[0] && !leftGround) leftGround = f;
  for (int f : ParamFrames(trace, "Grounded", true))
    if (f > leftGround && !landed) landed = f;
  ASSERT_NE(leftGround, 0);
  ASSERT_NE(landed, 0);
  EXPECT_LE(leftGround - jumpOff[0], 1);
  EXPECT_NEAR((landed - jumpOff[0]) * kDt, 0.6f, 4 * kDt) << "the flight the jump clip is drawn for";
}

TEST_F(SandboxSceneTest, AHazardKillsTheCatAndTheMainActionContinues) {
  options_.frames = 2000;
  auto started = StartSession();
  ASSERT_FALSE(HasFailure());
  app::GameSession& session = *started;
  using Status = game::GameStatus;
  game::GameManagerCat& game = *game::GameManagerCat::Instance();
  for (int n = 0; n < 300; ++n) session.RunFrame(kDt);
  ASSERT_EQ(game.Status(), Status::GameInProgress);
  game::CatCharacter* cat = CurrentCat();
  ASSERT_NE(cat, nullptr);

  eng::SceneObject* hazard = eng::CreateObject("Hazard");
  hazard->SetLayer(eng::Layers::NameToLayer("Enemy"));
  const eng::Vec3 catAt = cat->GetTransform().Position();
  hazard->GetTransform().SetPosition({catAt.x + 4, catAt.y + 0.5f, 0});
  auto* trigger = hazard->Add<eng::BoxCollider>();
  trigger->isTrigger = true;
  trigger->size = {0.8f, 0.8f};
  hazard->Add<TestHazard>();

  int frames = 0;
  while (game.Status() != Status::LifeLost && frames++ < 120) session.RunFrame(kDt);
  ASSERT_EQ(game.Status(), Status::LifeLost);
  EXPECT_EQ(game.CurrentLives(), 2);
  EXPECT_EQ(CurrentCat(), nullptr);
  eng::World& world = session.GetEngine().GetWorld();
  const std::string poofName = std::string("CatDeathPoof") + std::string(eng::kCloneSuffix);
  EXPECT_NE(world.FindByName(poofName), nullptr) << "the puff where the cat died";
  for (int n = 0; n < 40; ++n) session.RunFrame(kDt);
  EXPECT_EQ(world.FindByName(poofName), nullptr) << "the puff removed itself";
  EXPECT_EQ(game.Status(), Status::LifeLost) << "the run waits for the continue button";

  eng::Input::Press("MainAction");
  session.RunFrame(kDt);
  eng::Input::Release("MainAction");
  session.RunFrame(kDt);
  game::CatCharacter* next = CurrentCat();
  ASSERT_NE(next, nullptr) << "a new cat for the next life";
  EXPECT_TRUE(eng::Physics::LayerContactsIgnored(eng::Layers::NameToLayer("Player"),
                                                 eng::Layers::NameToLayer("Enemy")))
      << "the new cat starts immune";
  EXPECT_EQ(next->ActiveShield(), game::ShieldType::Rain);
  EXPECT_EQ(next->shieldsVisual->activeIndex(), 0);
  frames = 0;
  while (game.Status() != Status::GameInProgress && frames++ < 400) session.RunFrame(kDt);
  EXPECT_EQ(game.Status(), Status::GameInProgress);
  EXPECT_EQ(CurrentCat(), next);
  session.Finish();
}

// The single-button panel as laid out: a tap on the big zone jumps, a tap on
// the dog icon raises the dog shield. Pointers are in pixels from the top left
// of the 1280 x 720 screen; the HUD's canvas scales 1920 x 1080 by two thirds.
TEST_F(SandboxSceneTest, TheTouchPanelJumpsAndSwitchesShields) {
  Script("300 pointer down 1000 400\n302 pointer up 1000 400\n"
         "360 pointer down 107 570\n361 pointer up 107 570\n");
  options_.frames = 380;
  auto session = StartSession();
  ASSERT_FALSE(HasFailure());
  while (!session->FramesDone()) session->RunFrame(kDt);
  ASSERT_NE(CurrentCat(), nullptr);
  EXPECT_EQ(CurrentCat()->ActiveShield(), game::ShieldType::Dog);
  session->Finish();
  const auto trace = Trace();
  EXPECT_EQ(ParamFrames(trace, "Jump", true).size(), 1u);
  EXPECT_EQ(ParamFrames(trace, "Jump", false).size(), 1u);
}

// The HUD's pause button and the pause screen's resume button go through the
// input router like the Pause key: pixels of the 1280 x 720 screen (resume
// is the left one of the panel's upper row of resume, restart and map).
TEST_F(SandboxSceneTest, TheHudsPauseButtonPausesAndResumeGoesOn) {
  Script("300 pointer down 1217 47\n301 pointer up 1217 47\n"
         "330 pointer down 327 373\n331 pointer up 327 373\n");
  options_.frames = 340;
  auto session = StartSession();
  ASSERT_FALSE(HasFailure());
  using Status = game::GameStatus;
  game::GameManagerCat& game = *game::GameManagerCat::Instance();
  for (int n = 0; n < 301; ++n) session->RunFrame(kDt);
  EXPECT_EQ(game.Status(), Status::Paused);
  EXPECT_TRUE(game::GUIManagerCat::Instance()->PauseScreen->ActiveInScene());
  while (!session->FramesDone()) session->RunFrame(kDt);
  EXPECT_EQ(game.Status(), Status::GameInProgress);
  EXPECT_FALSE(game::GUIManagerCat::Instance()->PauseScreen->ActiveInScene());
  EXPECT_EQ(eng::Time::Scale(), 1.0f);
  session->Finish();
}

}  // namespace
}  // namespace player_test
