// The set-up shared by the headless and the windowed run, in process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "app/GameSession.h"
#include "platform/Engine.h"
#include "platform/base/Random.h"
#include "platform/input/Input.h"
#include "platform/input/InputSettings.h"
#include "platform/render/Screen.h"
#include "platform/scene/Scenes.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/storage/Settings.h"

namespace {

TEST(GameSessionTest, OptionsSeedSizeDataScriptAndTheFirstScene) {
  // The process id keeps test processes that run at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("nl-session-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of the statement, so the script is on disk before the
  // session reads it.
  std::ofstream(dir / "script.txt") << "2 pointer down 100 50\n3 down MainAction\n";

  uint32_t firstDraw = 0;
  {
    // A throwaway engine supplies the reference: the first number drawn after seeding with 42. Its
    // scope ends before the session is built, so the two do not overlap.
    eng::Engine probe;
    eng::Random::Seed(42);
    firstDraw = eng::Random::NextU32();
  }

  app::RunOptions options;
  options.headless = true;
  options.scene = "Example";
  options.assetsDir = NL_ASSET_DIR;
  options.dataDir = (dir / "data").string();
  options.inputFile = (dir / "script.txt").string();
  options.seed = 42;
  options.width = 800;
  options.height = 600;
  // One frame more than the script uses, whose last command falls on frame 3.
  options.frames = 4;
  {
    app::GameSession session(options);
    std::vector<app::PointerCommand> pointers;
    session.onPointer = [&](const app::PointerCommand& p) { pointers.push_back(p); };
    ASSERT_TRUE(session.Start()) << session.Error();
    // Has to be the first draw after Start. It matches only if the seed was applied and nothing
    // has drawn from the generator since, so a draw added above this line would break it.
    EXPECT_EQ(eng::Random::NextU32(), firstDraw);
    EXPECT_EQ(eng::Screen::Width(), 800);
    EXPECT_EQ(eng::Screen::Height(), 600);
    EXPECT_EQ(eng::Scenes::ActiveName(), "Example");
    EXPECT_EQ(eng::Settings::FilePath(), (dir / "data" / "settings.json").string());

    bool heldAtThree = false;
    while (!session.FramesDone()) {
      session.RunFrame(1.0f / 60.0f);
      // Sampled inside the loop because ButtonDown reports the press only on the frame it happens;
      // after frame 4 it would be gone.
      if (session.FramesRun() == 3) heldAtThree = eng::Input::ButtonDown("MainAction");
    }
    EXPECT_EQ(session.FramesRun(), 4);
    EXPECT_TRUE(heldAtThree);
    ASSERT_EQ(pointers.size(), 1u);
    EXPECT_FLOAT_EQ(pointers[0].x, 100);
    // Leaves one change unsaved, so Finish has something to write; the file is looked for below,
    // once the session is gone.
    eng::Settings::SetInt("soundOn", 0);
    session.Finish();  // saves what is unsaved
    EXPECT_NE(session.Summary().find("ran 4 frames of the scene 'Example'"), std::string::npos);
  }
  // The session's scope has just ended, and its engine must have gone with it.
  EXPECT_FALSE(eng::Engine::Exists());
  EXPECT_TRUE(std::filesystem::exists(dir / "data" / "settings.json"));
  std::filesystem::remove_all(dir);
}

// Every folder's list is called, and the derived types keep the base whose
// fields and operations the scene files use through them.
TEST(GameSessionTest, TheFolderListsRegisterEveryModuleWithItsBases) {
  app::RegisterAllTypes();
  const auto& types = eng::TypeRegistry::Get();
  const std::vector<std::pair<const char*, const char*>> derivedFromBase = {
      {"BoxCollider", "Collider"},
      {"CatCharacter", "PlayableCharacter"},
      {"CameraBehaviorEx", "CameraBehavior"},
  };
  for (const auto& [derived, base] : derivedFromBase) {
    const eng::TypeInfo* type = types.FindByName(derived);
    ASSERT_NE(type, nullptr) << derived;
    // Stops here on a type entered without its base, since the next line reads through the
    // pointer.
    ASSERT_NE(type->Base(), nullptr) << derived;
    EXPECT_EQ(type->Base()->Name(), base);
  }
  EXPECT_NE(types.FindByName("CatCharacter")->FindOp("MainActionStart"), nullptr);
  EXPECT_NE(types.FindByName("CameraBehaviorEx")->FindField("CameraSpeed"), nullptr);
  // Samples from different parts of the program; a null here points to a list that was not called
  // or a name that has changed.
  for (const char* name : {"PhysicsBody", "SpriteRenderer", "UiImage", "TextLabel", "AudioSource",
                           "AnimationController", "GameManagerCat", "LoadingSceneManager", "GUIManagerCat",
                           "UI_Lives", "InputManagerCat", "CameraSizer", "LanguageManagerSocial", "GDPRTranslatedText"})
    EXPECT_NE(types.FindByName(name), nullptr) << name;
}

}  // namespace
