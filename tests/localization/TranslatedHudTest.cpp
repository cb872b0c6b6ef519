// The HUD's unit, the level's name, the game-over score line, the loading
// screen and the map's selected level in the player's language, while the map still opens the level by its scene name.
#include <gtest/gtest.h>

#include "core/GameManagerCat.h"
#include "core/LevelManagerCat.h"
#include "core/LoadingSceneManager.h"
#include "core/Map.h"
#include "hud/FinalReport.h"
#include "hud/GUIManagerCat.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/TextLabel.h"
#include "world/SceneRunFixture.h"

namespace {

// The language is set in the constructor body, after the base has taken the scene name and before
// a test calls Start(), so the scene comes up in German from its first frame. Changing it after
// Start() would test a language switch instead.
class GermanStreetTest : public scrolling_test::SceneRunTest {
 protected:
  GermanStreetTest() : SceneRunTest("Street") { options_.language = "German"; }
};

TEST_F(GermanStreetTest, TheUnitAndTheLevelNameAreTranslated) {
  Start();
  Run(5);
  game::GUIManagerCat* gui = session_->GetEngine().GetWorld().FindComponent<game::GUIManagerCat>();
  ASSERT_NE(gui, nullptr);
  EXPECT_EQ(gui->Object().Find("DistancePanel/Unit")->Get<eng::TextLabel>()->Text(), "METER");
  EXPECT_EQ(gui->LevelText->Text(), "Straße");
  // Leaves a single life before the deaths are reported, so that they end the run and the
  // game-over screen read below gets filled in.
  game::GameManagerCat::Instance()->SetLives(1);
  game::LevelManagerCat::Instance()->AllCharactersAreDead();
  Run(2);
  auto* report = gui->GameOverScreen->GetInChildren<game::FinalReport>();
  ASSERT_NE(report, nullptr);
  EXPECT_NE(report->text->Text().find("<size=60>Meter</size>"), std::string::npos) << report->text->Text();
  // The expected score is read back from the manager after the run, so the check holds however
  // many points were collected. The fraction is cut off, as on the screen.
  const std::string points = std::to_string(int(game::GameManagerCat::Instance()->Points()));
  EXPECT_EQ(gui->GameOverScreen->ChildNamed("GameOverScreenText")->Get<eng::TextLabel>()->Text(),
            "SPIEL VORBEI\nDEINE PUNKTE: " + points);
  EXPECT_EQ(Errors(), "");
}

class GermanMapTest : public scrolling_test::SceneRunTest {
 protected:
  GermanMapTest() : SceneRunTest("Map") { options_.language = "German"; }
};

TEST_F(GermanMapTest, TheSelectedLevelShowsItsNameAndOpensByItsScene) {
  Start();
  Run(5);
  game::Map* map = game::Map::Instance().Get();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->LevelNameText->Text(), "Straße");
  map->GoToSelectedLevel();
  Run(2);
  // ASSERT stops the test here, because the next line dereferences the found component without a
  // null check.
  ASSERT_EQ(session_->GetScenes().ActiveName(), "LoadingScreen");
  EXPECT_EQ(session_->GetEngine().GetWorld().FindComponent<game::LoadingSceneManager>()->LoadingText->Text(), "LADEN");
  // Loading may take a varying number of frames, so the loop advances one at a time, stops once
  // the scene is active and gives up after 300. The awaited name is "Street", not the "Straße" on
  // the label: a translated name used as the scene key would fail here.
  for (int i = 0; i < 300 && session_->GetScenes().ActiveName() != "Street"; ++i) Run(1);
  EXPECT_EQ(session_->GetScenes().ActiveName(), "Street");
  EXPECT_EQ(Errors(), "");
}

}  // namespace
