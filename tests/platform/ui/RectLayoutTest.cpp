// Canvas scaling from the reference resolution and the rect layout of elements.
#include <gtest/gtest.h>

#include "platform/scene/SceneObject.h"
#include "platform/render/PresentationFixture.h"
#include "platform/ui/PortraitLayout.h"
#include "platform/ui/UiTraversal.h"

using namespace eng;

namespace {

using RectLayoutTest = testing_support::PresentationTest;

void ExpectRect(glm::vec4 r, glm::vec4 expected) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(r[i], expected[i], 1e-3f) << "component " << i;
}

TEST_F(RectLayoutTest, TheCanvasScalesByWidthHeightOrABlend) {
  struct Case {
    int width, height;
    float match, scale;
  } cases[] = {
      {1920, 1080, 0.5f, 1},
      {1280, 720, 0.0f, 2.0f / 3},
      {1280, 720, 1.0f, 2.0f / 3},
      {1920, 540, 0.0f, 1},         // by width
      {1920, 540, 1.0f, 0.5f},      // by height
      {1920, 540, 0.5f, 0.70711f},  // the geometric mean
      {3840, 2160, 0.5f, 2},
  };
  Canvas* canvas = MakeCanvas({1920, 1080});
  for (const Case& c : cases) {
    Screen::SetSize(c.width, c.height);
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f) << c.width << "x" << c.height << " match " << c.match;
  }
  Screen::SetSize(1280, 720);
}

// Expanded, the whole reference resolution fits on every shape: the scale is
// the smaller of the two ratios, so the canvas is the reference grown in one
// direction only.
TEST_F(RectLayoutTest, AnExpandedCanvasFitsTheWholeReferenceOnEveryScreenShape) {
  struct Case {
    int width, height;
    float scale;
  } cases[] = {
      {1280, 720, 2.0f / 3}, {1024, 768, 1024.0f / 1920}, {1280, 800, 1280.0f / 1920},
      {2560, 1080, 1},       {720, 1280, 720.0f / 1920},
  };
  Canvas* canvas = MakeCanvas({1920, 1080});
  canvas->expand = true;
  for (const Case& c : cases) {
    Screen::SetSize(c.width, c.height);
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f) << c.width << "x" << c.height;
    EXPECT_GE(c.width / canvas->ScaleFactor(), 1920 - 0.01f);
    EXPECT_GE(c.height / canvas->ScaleFactor(), 1080 - 0.01f);
  }
  Screen::SetSize(1280, 720);
}

TEST_F(RectLayoutTest, PlacesElementsByAnchorsPivotSizeAndPosition) {
  Canvas* canvas = MakeCanvas({640, 360});  // scale 2 on 1280x720
  SceneObject* root = &canvas->Object();
  struct Case {
    Vec2 anchorMin, anchorMax, pivot, size, position;
    glm::vec4 rect;  // x, y from the bottom left, width, height
  } cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {540, 310, 200, 100}},
      {{0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -10}, {20, 600, 200, 100}},      // top left corner
      {{1, 0}, {1, 0}, {1, 0}, {100, 50}, {0, 0}, {1080, 0, 200, 100}},         // bottom right
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1280, 720}},        // stretched over the canvas
      {{0, 0}, {1, 0}, {0.5f, 0}, {-40, 30}, {0, 20}, {40, 40, 1200, 60}},      // a bar along the bottom
  };
  for (const Case& c : cases) {
    RectLayout* r = MakeElement("e", root, c.size, c.position);
    r->anchorMin = c.anchorMin;
    r->anchorMax = c.anchorMax;
    r->pivot = c.pivot;
    ExpectRect(r->ScreenRect(), c.rect);
    Destroy(&r->Object());
  }
}

TEST_F(RectLayoutTest, ChildrenLayOutInTheirParentsRectAndScale) {
  Canvas* canvas = MakeCanvas({1280, 720});
  RectLayout* panel = MakeElement("panel", &canvas->Object(), {400, 200}, {100, 0});
  RectLayout* button = MakeElement("button", &panel->Object(), {100, 50});
  button->anchorMin = button->anchorMax = {1, 1};
  button->pivot = {1, 1};
  ExpectRect(panel->ScreenRect(), {540, 260, 400, 200});
  ExpectRect(button->ScreenRect(), {840, 410, 100, 50});

  // A panel scaled by two about its pivot takes its children along.
  panel->GetTransform().SetLocalScale({2, 2, 1});
  ExpectRect(panel->ScreenRect(), {340, 160, 800, 400});
  ExpectRect(button->ScreenRect(), {940, 460, 200, 100});

  // An object without a layout passes its parent's rect on.
  SceneObject* group = CreateObject("group", &panel->Object());
  RectLayout* inner = MakeElement("inner", group, {0, 0});
  inner->anchorMin = {0, 0};
  inner->anchorMax = {1, 1};
  ExpectRect(inner->ScreenRect(), {340, 160, 800, 400});
}

// Panels in a canvas of their own scale inside a HUD that fits its whole
// reference: on a wide screen (or a square one) they scale as the HUD and keep
// their row; on a tall one they take the portrait reference and their column,
// as the walk that draws and hit-tests them sees too. A nested canvas without
// its own scale keeps the outer one.
TEST_F(RectLayoutTest, ANestedCanvasOfItsOwnScaleAndAPortraitLayoutFollowTheScreenShape) {
  Canvas* hud = MakeCanvas({1920, 1080});
  hud->expand = true;
  RectLayout* panels = MakeElement("Panels", &hud->Object(), {0, 0});
  panels->anchorMin = {0, 0};
  panels->anchorMax = {1, 1};
  Canvas* own = panels->Object().Add<Canvas>();
  own->referenceResolution = {1920, 1080};
  own->portraitReferenceResolution = {1080, 1920};
  own->expand = true;
  own->ownScale = true;
  RectLayout* button = MakeElement("Button", &panels->Object(), {440, 122}, {470, -150});
  PortraitLayout* column = button->Object().Add<PortraitLayout>();
  column->size = {600, 130};
  column->position = {0, -100};
  RectLayout* plain = MakeElement("Plain", &MakeElement("Inner", &hud->Object(), {0, 0})->Object(), {100, 100});
  plain->Object().Parent()->Add<Canvas>()->referenceResolution = {100, 100};

  struct Case {
    int width, height;
    float hudScale, panelScale;
    glm::vec4 button;  // x, y from the bottom left, width, height
  } cases[] = {
      {1280, 720, 2.0f / 3, 2.0f / 3, {640 + (470 - 220) * 2.0f / 3, 360 - (150 + 61) * 2.0f / 3, 440 * 2.0f / 3, 122 * 2.0f / 3}},
      {1024, 768, 1024.0f / 1920, 1024.0f / 1920,
       {512 + 250 * 1024.0f / 1920, 384 - 211 * 1024.0f / 1920, 440 * 1024.0f / 1920, 122 * 1024.0f / 1920}},
      {1080, 1080, 0.5625f, 0.5625f, {540 + 250 * 0.5625f, 540 - 211 * 0.5625f, 440 * 0.5625f, 122 * 0.5625f}},
      {720, 1280, 0.375f, 2.0f / 3, {360 - 200, 640 - 165 * 2.0f / 3, 400, 130 * 2.0f / 3}},
      {1280, 720, 2.0f / 3, 2.0f / 3, {640 + 250 * 2.0f / 3, 360 - 211 * 2.0f / 3, 440 * 2.0f / 3, 122 * 2.0f / 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Screen::SetSize(c.width, c.height);
    Frame();  // the portrait layout looks at the screen each frame
    EXPECT_NEAR(hud->ScaleFactor(), c.hudScale, 1e-5f);
    EXPECT_NEAR(RectLayout::FrameOf(button->Object()).scale.x, c.panelScale, 1e-5f);
    ExpectRect(button->ScreenRect(), c.button);
    EXPECT_NEAR(plain->ScreenRect().z, 100 * c.hudScale, 1e-3f);
    bool walked = false;
    VisitUi([&](const UiVisit& v) {
      if (&v.object != &button->Object()) return;
      walked = true;
      ExpectRect(v.frame.rect, c.button);
    });
    EXPECT_TRUE(walked);
  }
}

}  // namespace
