// The run at every window shape a player may have (16:9, 4:3, 16:10, 21:9 and
// a tall phone held upright), through the game session: the HUD's corner
// panels stay on the screen and apart, and no touch control covers the cat
// or its shield; the game-over panel's key caps stay inside it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "core/LevelManagerCat.h"
#include "hud/GUIManagerCat.h"
#include "kit/PlayableCharacter.h"
#include "platform/Engine.h"
#include "platform/backend/Backend.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectLayout.h"
#include "support/ScreenShapes.h"
#include "world/SceneRunFixture.h"

namespace {

// x, y from the bottom left, width, height, in screen pixels.
bool Overlap(glm::vec4 a, glm::vec4 b) {
  // The comparisons are strict, so rectangles that only share an edge do not overlap: one from 0
  // to 10 and one starting at 10 give 10 < 10, which is false.
  return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
}
// Used for failure messages only; the fractions of a pixel are cut off.
std::string Text(glm::vec4 r) {
  return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ", " + std::to_string(int(r.z)) + " x " +
         std::to_string(int(r.w)) + ")";
}

// The character's collider on screen, in the rects' convention.
glm::vec4 OnScreen(const eng::Bounds& b, int height) {
  const eng::Camera& camera = *eng::Camera::Main();
  const eng::Vec3 low = camera.WorldToScreen(b.center - b.extents);   // pixels from the top left
  const eng::Vec3 high = camera.WorldToScreen(b.center + b.extents);
  // The y axis is turned over here, so the lower world corner has the larger screen y. With a
  // height of 720, a low.y of 500 and a high.y of 300, the rectangle starts at 220 and is 200
  // high.
  return {low.x, float(height) - low.y, high.x - low.x, low.y - high.y};
}

using testing_support::Shape;

class ScreenShapesTest : public ::testing::TestWithParam<Shape> {};

// Runs `scene` headless at `shape` from a data folder of its own and hands the
// started session to `look`, which runs the frames it needs.
template <class F> void InShape(const char* scene, Shape shape, F&& look) {
  app::RegisterAllTypes();
  const auto dir = std::filesystem::temp_directory_path() / ("nl-shapes-" + std::to_string(::getpid()));
  app::RunOptions options = scrolling_test::HeadlessRunOf(scene, dir / "data");
  options.width = shape.width;
  options.height = shape.height;
  auto backend = eng::CreateHeadlessBackend();
  {
    app::GameSession session(options);
    ASSERT_TRUE(session.Start(backend.get())) << session.Error();
    look(session);
    session.Finish();
  }
  backend->Close();
  std::filesystem::remove_all(dir);
}

TEST_P(ScreenShapesTest, CornerPanelsStayApartAndNoTouchControlCoversTheCat) {
  const Shape shape = GetParam();
  for (const char* scene : {"Sandbox", "Street"}) {
    SCOPED_TRACE(scene);
    InShape(scene, shape, [&](app::GameSession& session) {
      for (int i = 0; i < 300; ++i) session.RunFrame(1.0f / 60);
      eng::SceneObject& gui = game::GUIManagerCat::Instance()->Object();

      const glm::vec4 screen(0, 0, float(shape.width), float(shape.height));
      std::vector<std::pair<std::string, glm::vec4>> panels;
      for (const char* name : {"DistancePanel", "Lives", "SoundButton", "PauseButton"}) {
        eng::SceneObject* o = gui.Find(name);
        ASSERT_NE(o, nullptr) << name;
        const glm::vec4 r = o->Get<eng::RectLayout>()->ScreenRect();
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.z <= screen.z + 0.5f && r.y + r.w <= screen.w + 0.5f)
            << name << " " << Text(r) << " leaves the screen";
        panels.emplace_back(name, r);
      }
      for (size_t i = 0; i < panels.size(); ++i)
        for (size_t j = i + 1; j < panels.size(); ++j)
          EXPECT_FALSE(Overlap(panels[i].second, panels[j].second))
              << panels[i].first << " " << Text(panels[i].second) << " meets " << panels[j].first << " "
              << Text(panels[j].second);

      auto& characters = game::LevelManagerCat::Instance()->CurrentPlayableCharacters;
      ASSERT_FALSE(characters.empty());
      // The cat as drawn, with the shield bubble around it.
      const eng::SceneObject& character = characters.front()->Object();
      const eng::SceneObject* shield = character.Find("Shields/RainShield");
      ASSERT_TRUE(shield && shield->ActiveInScene());
      const eng::Bounds body = character.Find("Cat")->Get<eng::SpriteRenderer>()->WorldBounds();
      const eng::Bounds bubble = shield->Get<eng::SpriteRenderer>()->WorldBounds();
      const eng::Vec3 low = glm::min(body.Min(), bubble.Min()), high = glm::max(body.Max(), bubble.Max());
      const glm::vec4 cat = OnScreen({(low + high) * 0.5f, (high - low) * 0.5f}, shape.height);
      EXPECT_TRUE(cat.x >= 0 && cat.x + cat.z <= screen.z) << "the cat " << Text(cat) << " is in view";
      eng::SceneObject* controls = gui.Find("Canvas/MainActionButton");
      ASSERT_NE(controls, nullptr);
      ASSERT_TRUE(controls->ActiveInScene());
      // The main action's zone is most of the screen; its marker and the shield buttons are icons.
      for (const char* name : {"RainZone", "DogZone", "AlienZone", "MainActionZone/Marker"}) {
        eng::SceneObject* icon = controls->Find(name);
        ASSERT_NE(icon, nullptr) << name;
        const glm::vec4 r = icon->Get<eng::RectLayout>()->ScreenRect();
        EXPECT_FALSE(Overlap(r, cat)) << name << " " << Text(r) << " covers the cat " << Text(cat);
      }
    });
  }
}

// The game-over panel's key caps (and pad buttons) sit inside the panel, past
// its border, and clear of the focus frame round their buttons.
TEST_P(ScreenShapesTest, TheGameOverPanelsKeyCapsStayInsideItAndClearOfTheFocusFrame) {
  InShape("Street", GetParam(), [&](app::GameSession& session) {
    for (int i = 0; i < 10; ++i) session.RunFrame(1.0f / 60);
    game::GUIManagerCat::Instance()->SetGameOverScreen(true);
    for (int i = 0; i < 10; ++i) session.RunFrame(1.0f / 60);
    eng::SceneObject& gui = game::GUIManagerCat::Instance()->Object();
    auto rect = [&](const char* path) {
      eng::SceneObject* o = gui.Find(path);
      EXPECT_NE(o, nullptr) << path;
      return o ? o->Get<eng::RectLayout>()->ScreenRect() : glm::vec4(0);
    };
    glm::vec4 inside = rect("GameOverScreen/Panel");
    const float border = inside.z * 0.025f;
    inside += glm::vec4(border, border, -2 * border, -2 * border);
    // The frame round the focused PLAY AGAIN tells how far it reaches past a button.
    const glm::vec4 frame = rect("FocusFrame"), again = rect("GameOverScreen/PlayAgain");
    ASSERT_TRUE(gui.Find("FocusFrame")->ActiveInScene());
    const float reach = (frame.z - again.z) / 2;
    for (const char* button : {"PlayAgain", "Map"}) {
      const glm::vec4 b = rect((std::string("GameOverScreen/") + button).c_str());
      const glm::vec4 framed = b + glm::vec4(-reach, -reach, 2 * reach, 2 * reach);
      for (const char* glyph : {"KeyGlyph", "PadGlyph"}) {
        const glm::vec4 g = rect((std::string("GameOverScreen/") + button + "/" + glyph).c_str());
        EXPECT_TRUE(g.x >= inside.x && g.y >= inside.y && g.x + g.z <= inside.x + inside.z &&
                    g.y + g.w <= inside.y + inside.w)
            << button << "/" << glyph << " " << Text(g) << " is not inside the panel " << Text(inside);
        EXPECT_FALSE(Overlap(g, framed)) << button << "/" << glyph << " " << Text(g) << " meets the focus frame "
                                         << Text(framed);
      }
    }
  });
}

// What a player must read at once, the lost-life prompt and the flying
// level's hint, is drawn as large on a screen held upright as on a wide one.
TEST(UprightScreenTest, TheLostLifePromptAndTheFlyingHintReadAsLargeAsOnAWideScreen) {
  struct Piece {
    const char* scene;
    const char* path;
  };
  for (const Piece& piece : {Piece{"Street", "LifeLostPrompt/Prompt"}, Piece{"Rooftops", "Canvas/MainActionButton/FlyHint/Label"}}) {
    SCOPED_TRACE(piece.path);
    float height[2] = {0, 0};
    for (int upright = 0; upright < 2; ++upright)
      InShape(piece.scene, upright ? Shape{720, 1280} : Shape{1280, 720}, [&](app::GameSession& session) {
        for (int i = 0; i < 5; ++i) session.RunFrame(1.0f / 60);
        eng::SceneObject* o = game::GUIManagerCat::Instance()->Object().Find(piece.path);
        ASSERT_NE(o, nullptr);
        height[upright] = o->Get<eng::RectLayout>()->ScreenRect().w;
      });
    EXPECT_GE(height[1], 0.9f * height[0]) << "upright " << height[1] << " px, wide " << height[0] << " px";
  }
}

INSTANTIATE_TEST_SUITE_P(FiveShapes, ScreenShapesTest, testing_support::ScreenShapes(), testing_support::ShapeName);

}  // namespace
