// Every shipped scene with a GUI manager, as the game session opens it: the
// objects the GUI manager and the level manager read are where they read
// them, in each scene whose game state or level manager calls for them (the game-over screen's child "GameOverScreenText" with its label, the
// control sets under "Canvas"), so the game-over screen shows the score line.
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
#include "core/GameManagerCat.h"
#include "core/LevelManagerCat.h"
#include "hud/GUIManagerCat.h"
#include "platform/Engine.h"
#include "platform/backend/Backend.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/TextLabel.h"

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

TEST(ShippedScenesHudTest, EverySceneWithAGuiManagerHasWhatItReadsWhereItReadsIt) {
  app::RegisterAllTypes();
  const auto dir = std::filesystem::temp_directory_path() / ("nl-shipped-hud-" + std::to_string(::getpid()));
  int withGui = 0;
  const std::vector<std::string> scenes = ShippedScenes();
  ASSERT_GE(scenes.size(), 3u);
  for (const std::string& name : scenes) {
    SCOPED_TRACE("scene " + name);
    std::filesystem::remove_all(dir);
    eng::LogCapture log;
    app::RunOptions options;
    options.headless = true;
    options.assetsDir = NL_ASSET_DIR;
    options.dataDir = (dir / "data").string();
    options.scene = name;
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
        game::GameManagerCat::Instance->SetPoints(1234.5f);
        gui->SetGameOverScreen(true);
        EXPECT_EQ(scoreLine->Get<eng::TextLabel>()->Text(), "GAME OVER\nYOUR SCORE : 1234");
        EXPECT_TRUE(scoreLine->ActiveInScene());
        EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
      }
      session.Finish();
    }
    backend->Close();
  }
  std::filesystem::remove_all(dir);
  EXPECT_GE(withGui, 2) << "runs with a HUD: the street and the sandbox at least";
}

}  // namespace
