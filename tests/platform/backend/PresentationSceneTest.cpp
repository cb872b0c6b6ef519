// The example scene loads, draws and, tapped by the --input script on its button, plays its sound.
#include <gtest/gtest.h>

#include <string>

#include "app/InputScript.h"
#include "app/WindowRun.h"
#include "platform/assets/Assets.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/TextLabel.h"
#include "platform/render/PresentationFixture.h"

using namespace eng;

namespace {

class PresentationSceneTest : public testing_support::PresentationTest {
 protected:
  PresentationSceneTest() {
    Assets::SetRoot(NL_ASSET_DIR);
    uint32_t scene = world().CreateScene("Presentation");
    std::string error;
    loaded = SceneLoader::BuildAsset(world(), "scenes/Presentation", scene, error);
    EXPECT_TRUE(loaded) << error;
    world().SetActiveScene(scene);
  }
  bool loaded = false;
};

TEST_F(PresentationSceneTest, DrawsItsSpritesAndTextsWithoutErrors) {
  ASSERT_TRUE(loaded);
  Frames(2);
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);
  EXPECT_GE(backend.Frame().SpriteCount(), 9);
  EXPECT_EQ(backend.Drawing().Count(DrawKind::Text), 6);
  EXPECT_EQ(backend.Drawing().Count(DrawKind::Mesh), 2);  // the scrolled far buildings and the radial fill
}

TEST_F(PresentationSceneTest, TheScriptsTapOnTheButtonPlaysTheSound) {
  ASSERT_TRUE(loaded);
  // The button sits in the bottom right corner: at 1280x720 its middle is near (1105, 650).
  app::InputScript script;
  std::string error;
  ASSERT_TRUE(script.Parse("3 pointer down 1105 650\n4 pointer up 1105 650\n", "tap.txt", error)) << error;
  for (int frame = 1; frame <= 5; ++frame) {
    script.Apply(frame, app::RouteScriptPointer);
    Frame();
  }
  const auto& calls = backend.Sound().Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].what, "play");
  EXPECT_EQ(calls[0].clip, "audio/button_click");
  EXPECT_NEAR(calls[0].volume, 0.8f, 1e-6f);
}

}  // namespace
