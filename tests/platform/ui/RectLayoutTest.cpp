// Canvas scaling from the reference resolution and the rect layout of elements.
#include <gtest/gtest.h>

#include "platform/scene/SceneObject.h"
#include "platform/render/PresentationFixture.h"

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

}  // namespace
