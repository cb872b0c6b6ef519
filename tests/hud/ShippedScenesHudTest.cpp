// Every shipped scene with a GUI manager, as the game session opens it: the
// objects the GUI manager and the level manager read are where they read
// them, in each scene whose game state or level manager calls for them (the
// game-over screen's child "GameOverScreenText" with its label, the control
// sets under "Canvas"), so the game-over screen shows the score line. In the
// scenes that place the run's HUD template, the pause panel's and the
// game-over screen's buttons reach what they call.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "core/BestScore.h"
#include "core/GameManagerCat.h"
#include "core/LevelManagerCat.h"
#include "core/LevelSelector.h"
#include "hud/GUIManagerCat.h"
#include "platform/Engine.h"
#include "platform/backend/Backend.h"
#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/KeyHint.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiButton.h"
#include "player/TouchZone.h"
#include "world/SceneRunFixture.h"

namespace {

// The scene names of the shipped scene list ("scenes/Street" gives "Street").
std::vector<std::string> ShippedScenes() {
  std::ifstream in(std::string(NL_ASSET_DIR) + "/scenes.json");
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::string> names;
  const std::string s = text.str();
  const std::regex entry("\"scenes/([A-Za-z0-9_]+)\"");
  for (auto it = std::sregex_iterator(s.begin(), s.end(), entry); it != std::sregex_iterator(); ++it)
    names.push_back((*it)[1]);
  return names;
}

// Whether the scene file places the run's HUD template.
bool PlacesTheHud(const std::string& scene) {
  std::ifstream in(std::string(NL_ASSET_DIR) + "/scenes/" + scene + ".json");
  std::stringstream text;
  text << in.rdbuf();
  return std::regex_search(text.str(), std::regex("\"template\"\\s*:\\s*\"templates/HUD\""));
}

// The button at the path under the HUD, with the level selector it must carry
// (LevelName) and the named key that clicks it (empty: none).
struct HudButton {
  const char* path;
  const char* level;
  const char* key;
};

void ExpectButton(eng::SceneObject& hud, const HudButton& b) {
  SCOPED_TRACE(b.path);
  eng::SceneObject* o = hud.Find(b.path);
  ASSERT_NE(o, nullptr);
  EXPECT_NE(o->Get<eng::UiButton>(), nullptr);
  auto* selector = o->Get<game::LevelSelector>();
  ASSERT_NE(selector, nullptr);
  EXPECT_EQ(selector->LevelName, b.level);
  auto* hint = o->Get<eng::KeyHint>();
  if (*b.key) {
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->button, b.key);
    EXPECT_TRUE(eng::Input::Known(b.key)) << "a named button of the input settings";
  } else {
    EXPECT_EQ(hint, nullptr);
  }
}

// The HUD template's pause panel and game-over screen in a running scene.
void ExpectTheHudsButtons(game::GUIManagerCat& gui, game::LevelManagerCat& level) {
  eng::SceneObject& hud = gui.Object();
  // Resume goes through the input router like the Pause key.
  eng::SceneObject* resume = gui.PauseScreen->Find("Panel/Resume");
  ASSERT_NE(resume, nullptr);
  EXPECT_NE(resume->Get<game::TouchZone>(), nullptr);
  for (const HudButton& b : {HudButton{"PauseScreen/Panel/Restart", "", "Restart"},
                             HudButton{"PauseScreen/Panel/Map", "Map", "Map"},
                             HudButton{"GameOverScreen/Map", "Map", ""}})
    ExpectButton(hud, b);

  eng::SceneObject* best = gui.GameOverScreen->ChildNamed("Best");
  ASSERT_NE(best, nullptr);
  auto* score = best->Get<game::BestScore>();
  ASSERT_NE(score, nullptr);
  EXPECT_EQ(score->newBest.Get(), gui.GameOverScreen->ChildNamed("NewBest"));

  // The game-over screen opens its focus group on play again, which restarts
  // through the scene's own level manager. (Where the scene asks for a rating
  // at game over, the rate panel's own group sits on top of it.)
  eng::FocusGroup* group = gui.GameOverScreen->Get<eng::FocusGroup>();
  ASSERT_NE(group, nullptr);
  ASSERT_NE(eng::FocusGroup::Top(), nullptr);
  if (eng::FocusGroup::Top() != group) {
    EXPECT_EQ(eng::FocusGroup::Top()->Object().Name(), "RatePanel");
  }
  ASSERT_NE(group->Focused(), nullptr);
  EXPECT_EQ(group->Focused()->Object().Name(), "PlayAgain");
  int lost = 0;
  level.onLevelLost.push_back([&lost] { ++lost; });
  group->Focused()->Click();
  EXPECT_EQ(lost, 1);
}

TEST(ShippedScenesHudTest, EverySceneWithAGuiManagerHasWhatItReadsWhereItReadsIt) {
  app::RegisterAllTypes();
  const auto dir = std::filesystem::temp_directory_path() / ("nl-shipped-hud-" + std::to_string(::getpid()));
  int withGui = 0, withHud = 0;
  const std::vector<std::string> scenes = ShippedScenes();
  ASSERT_GE(scenes.size(), 3u);
  for (const std::string& name : scenes) {
    SCOPED_TRACE("scene " + name);
    std::filesystem::remove_all(dir);
    eng::LogCapture log;
    app::RunOptions options = scrolling_test::HeadlessRunOf(name, dir / "data");
    options.frames = 10;
    auto backend = eng::CreateHeadlessBackend();
    {
      app::GameSession session(options);
      ASSERT_TRUE(session.Start(backend.get())) << session.Error();
      session.RunFrame(1.0f / 60);
      game::GUIManagerCat* gui = session.GetEngine().GetWorld().FindComponent<game::GUIManagerCat>();
      eng::World& world = session.GetEngine().GetWorld();
      // The loading screen's GUI manager only fades: no game state pauses it
      // and no level manager ends a run there.
      if (gui && world.FindComponent<game::GameManagerCat>()) {
        EXPECT_TRUE(gui->PauseScreen);
      }
      if (game::LevelManagerCat* level = gui ? world.FindComponent<game::LevelManagerCat>() : nullptr) {
        ++withGui;
        // The level manager shows the control set of its scheme.
        const bool single = level->ControlScheme == game::LevelManagerCat::Controls::SingleButton;
        EXPECT_NE(gui->Object().Find(single ? "Canvas/MainActionButton" : "Canvas/LeftRight"), nullptr);
        ASSERT_TRUE(gui->GameOverScreen);
        eng::SceneObject* scoreLine = gui->GameOverScreen->ChildNamed("GameOverScreenText");
        ASSERT_NE(scoreLine, nullptr) << "a direct child of the game-over screen";
        ASSERT_NE(scoreLine->Get<eng::TextLabel>(), nullptr);
        game::GameManagerCat::Instance()->SetPoints(1234.5f);
        gui->SetGameOverScreen(true);
        EXPECT_EQ(scoreLine->Get<eng::TextLabel>()->Text(), "GAME OVER\nYOUR SCORE : 1234");
        EXPECT_TRUE(scoreLine->ActiveInScene());
        if (PlacesTheHud(name)) {
          ++withHud;
          session.RunFrame(1.0f / 60);
          ExpectTheHudsButtons(*gui, *level);
        }
        EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
        EXPECT_EQ(log.CountLevel(eng::LogLevel::Warning), 0) << "a button that reaches no target warns";
      }
      session.Finish();
    }
    backend->Close();
  }
  std::filesystem::remove_all(dir);
  EXPECT_GE(withGui, 2) << "runs with a HUD: the street and the sandbox at least";
  EXPECT_GE(withHud, 2) << "the street and the sandbox place the HUD template";
}

}  // namespace
