// The flying level as a player meets it, through the real keys: a hint says
// what the tap does and whose the fliers are until the run starts, the level
// has its own rooftop backdrop, and its pause and game-over panels are the
// HUD's (a pause at game over lies above it and Escape resumes to it).
#include <gtest/gtest.h>

#include "core/GameManagerCat.h"
#include "core/LevelManagerCat.h"
#include "hud/GUIManagerCat.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiButton.h"
#include "world/SceneRunFixture.h"

namespace {

class RooftopsMenusTest : public scrolling_test::SceneRunTest {
 protected:
  RooftopsMenusTest() : SceneRunTest("Rooftops") {}
  void Tap(const char* key) {
    eng::Input::PressKey(key);
    Run(1);
    eng::Input::ReleaseKey(key);
    Run(1);
  }
  eng::SceneObject* Named(const std::string& name) {
    eng::SceneObject* found = nullptr;
    session_->GetEngine().GetWorld().ForEachObject([&](eng::SceneObject& o) {
      if (!found && o.Name() == name) found = &o;
    }, true);
    return found;
  }
};

TEST_F(RooftopsMenusTest, AHintBeforeTheRunItsOwnBackdropAndTheHudsPanels) {
  Start();
  Run(30);
  EXPECT_NE(Named("RooftopsBackdrop"), nullptr);
  EXPECT_EQ(Named("StreetBackdrop"), nullptr);
  eng::SceneObject* hint = Named("FlyHint");
  ASSERT_NE(hint, nullptr);
  eng::SceneObject* label = hint->ChildNamed("Label");
  ASSERT_TRUE(label->ActiveInScene()) << "shown before the run starts";
  EXPECT_EQ(label->Get<eng::TextLabel>()->Text(), "SPACE TO FLAP — BOTH FLIERS ARE YOURS");
  Run(240);
  EXPECT_FALSE(label->ActiveInScene()) << "gone once the run is on";

  game::GUIManagerCat* gui = session_->GetEngine().GetWorld().FindComponent<game::GUIManagerCat>();
  ASSERT_NE(gui, nullptr);
  game::GameManagerCat::Instance()->SetLives(1);
  game::LevelManagerCat::Instance()->AllCharactersAreDead();
  Run(2);
  using Status = game::GameStatus;
  ASSERT_EQ(game::GameManagerCat::Instance()->Status(), Status::GameOver);
  ASSERT_NE(gui->GameOverScreen->ChildNamed("Best"), nullptr) << "the best score";
  ASSERT_NE(gui->GameOverScreen->ChildNamed("Map"), nullptr) << "the way to the map";
  ASSERT_NE(eng::FocusGroup::Top(), nullptr);
  EXPECT_EQ(eng::FocusGroup::Top()->Focused()->Name(), "PlayAgain");
  Tap("P");
  EXPECT_EQ(game::GameManagerCat::Instance()->Status(), Status::Paused);
  EXPECT_TRUE(gui->PauseScreen->ActiveInScene());
  EXPECT_EQ(eng::FocusGroup::Top(), nullptr) << "the game over's menu waits under the pause panel";
  Tap("Escape");
  EXPECT_EQ(game::GameManagerCat::Instance()->Status(), Status::GameOver);
  EXPECT_FALSE(gui->PauseScreen->ActiveInScene());
  Tap("Escape");  // the game over's back: the map
  for (int i = 0; i < 300 && session_->GetScenes().ActiveName() != "Map"; ++i) Run(1);
  EXPECT_EQ(session_->GetScenes().ActiveName(), "Map");
  EXPECT_EQ(Errors(), "");
}

}  // namespace
