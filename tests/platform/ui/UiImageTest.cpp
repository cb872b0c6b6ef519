// Fill amounts and what an image becomes on screen: its rect, its part of the picture, opacity from canvas groups.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/scene/SceneObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/render/PresentationFixture.h"

using namespace eng;

namespace {

// Shoelace formula. The result is signed: positive for counter-clockwise points with y up,
// negative for clockwise ones. The modulo closes the polygon from the last point to the first, and
// an empty list gives 0 because the loop never runs.
float Area(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    Vec2 u = p[i], v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a / 2;
}

// The polygon lies in a unit square, so its area is the filled share itself. As Area is signed, a
// polygon wound clockwise would fail too, whichever way the fill turns. FillMethod::None covers
// the whole square whatever the amount, and an amount of 1.5 is held at 1.
TEST(FillPolygonTest, CoversTheFilledShareOfTheSquare) {
  struct Case {
    FillMethod method;
    float amount;
    int origin;
    bool clockwise;
    float area;
  } cases[] = {
      {FillMethod::None, 0.3f, 0, true, 1},
      {FillMethod::Horizontal, 0.3f, 0, true, 0.3f},
      {FillMethod::Horizontal, 1.5f, 0, true, 1},
      {FillMethod::Vertical, 0.444f, 1, true, 0.444f},
      {FillMethod::Radial, 0.125f, 2, true, 0.125f},  // an eighth of a turn reaches a corner
      {FillMethod::Radial, 0.25f, 0, false, 0.25f},
      {FillMethod::Radial, 0.5f, 3, true, 0.5f},
      {FillMethod::Radial, 0.75f, 1, true, 0.75f},
      {FillMethod::Radial, 1, 0, true, 1},
  };
  std::vector<Vec2> polygon;
  for (const Case& c : cases) {
    FillPolygon(c.method, c.amount, c.origin, c.clockwise, polygon);
    EXPECT_NEAR(Area(polygon), c.area, 1e-4f) << int(c.method) << " " << c.amount << " from " << c.origin;
  }
  // The last case left a full square in the vector, so an empty result here proves that a zero
  // fill clears the old points.
  FillPolygon(FillMethod::Radial, 0, 0, true, polygon);
  EXPECT_TRUE(polygon.empty());
}

TEST(FillPolygonTest, ARadialQuarterFromTheTopClockwiseIsTheTopRightQuarter) {
  std::vector<Vec2> p;
  // Origin 2 is the top. A quarter turn clockwise from there sweeps x from 0.5 to 1 and y from 0.5
  // to 1. The fan starts at the centre, and the points then run against the fill's direction to
  // keep the winding counter-clockwise.
  FillPolygon(FillMethod::Radial, 0.25f, 2, true, p);
  // Counter-clockwise from the right edge's middle, by the top-right corner, to the top's middle.
  std::vector<Vec2> expected = {{0.5f, 0.5f}, {1, 0.5f}, {1, 1}, {0.5f, 1}};
  ASSERT_EQ(p.size(), expected.size());
  for (size_t i = 0; i < p.size(); ++i) {
    EXPECT_NEAR(p[i].x, expected[i].x, 1e-5f) << i;
    EXPECT_NEAR(p[i].y, expected[i].y, 1e-5f) << i;
  }
}

class UiImageTest : public testing_support::PresentationTest {
 protected:
  UiImage* MakeImage(SceneObject* parent, Vec2 size) {
    RectLayout* r = MakeElement("image", parent, size);
    return r->Object().Add<UiImage>();
  }
  // Runs a frame before handing out the list, so that fields set just before the call show in it.
  // Each call is therefore one more frame, not a second look at the same one.
  const DrawList& Drawn() {
    Frame();
    return backend.Drawing().LastFrame();
  }
};

TEST_F(UiImageTest, AHorizontalFillDrawsThatShareOfThePicture) {
  Canvas* canvas = MakeCanvas();
  UiImage* bar = MakeImage(&canvas->Object(), {400, 40});  // x 440..840, y 340..380 from the top
  bar->sprite = Picture({400, 40});
  bar->fillMethod = FillMethod::Horizontal;
  bar->fillAmount = 0.25f;
  const DrawList& list = Drawn();
  ASSERT_EQ(list.commands.size(), 1u);
  const DrawCommand& c = list.commands[0];
  EXPECT_EQ(c.kind, DrawKind::Picture);
  EXPECT_NEAR(c.dst.x, 440, 1e-3f);
  EXPECT_NEAR(c.dst.y, 340, 1e-3f);
  // A quarter of the 400 wide rect is 100, and the source width below shrinks by the same quarter.
  // Both have to shrink together, or the picture would be squeezed into the bar instead of cut
  // off.
  EXPECT_NEAR(c.dst.w, 100, 1e-3f);
  EXPECT_NEAR(c.dst.h, 40, 1e-3f);
  EXPECT_NEAR(c.src.w, 0.25f, 1e-5f);
  EXPECT_NEAR(c.src.h, 1, 1e-5f);
}

TEST_F(UiImageTest, ARadialFillIsAFanOfTriangles) {
  Canvas* canvas = MakeCanvas();
  UiImage* dial = MakeImage(&canvas->Object(), {100, 100});
  dial->sprite = Picture({100, 100});
  dial->fillMethod = FillMethod::Radial;
  dial->fillAmount = 0.75f;
  const DrawList& list = Drawn();
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].kind, DrawKind::Mesh);
  // A fan of n points has n - 2 triangles with three indices each, so 6 vertices would need 12
  // indices.
  EXPECT_EQ(list.commands[0].indexCount, 3 * (list.commands[0].vertexCount - 2));
}

TEST_F(UiImageTest, CanvasGroupsMultiplyTheOpacityOfEverythingBelow) {
  Canvas* canvas = MakeCanvas();
  SceneObject* outer = &MakeElement("outer", &canvas->Object(), {500, 500})->Object();
  outer->Add<CanvasGroup>()->alpha = 0.5f;
  SceneObject* inner = &MakeElement("inner", outer, {400, 400})->Object();
  inner->Add<CanvasGroup>()->alpha = 0.5f;
  // This image sits on the same object as the outer group, and the group applies to it as well:
  // its white tint comes out at 0.5.
  UiImage* outerImage = outer->Add<UiImage>();
  UiImage* innerImage = MakeImage(inner, {100, 100});
  innerImage->color = Color(1, 0, 0, 0.8f);

  const DrawList& list = Drawn();
  ASSERT_EQ(list.commands.size(), 2u);
  EXPECT_EQ(list.commands[0].kind, DrawKind::Solid);  // no sprite: a plain rect
  EXPECT_NEAR(list.commands[0].tint.a, 0.5f, 1e-5f);
  // The image's own alpha is multiplied by both groups above it: 0.8 * 0.5 * 0.5 = 0.2. OpacityAt
  // below leaves out the image's colour and gives 0.25.
  EXPECT_NEAR(list.commands[1].tint.a, 0.8f * 0.25f, 1e-5f);
  EXPECT_NEAR(CanvasGroup::OpacityAt(innerImage->Object()), 0.25f, 1e-6f);

  // A group at zero hides its children; a disabled group counts for nothing.
  outer->Get<CanvasGroup>()->alpha = 0;
  EXPECT_TRUE(Drawn().commands.empty());
  // With the outer group out of the product, only the inner 0.5 remains, so both images are drawn
  // again although the outer alpha is still 0.
  outer->Get<CanvasGroup>()->SetEnabled(false);
  EXPECT_EQ(Drawn().commands.size(), 2u);
  (void)outerImage;
}

TEST_F(UiImageTest, DrawsInHierarchyOrderAndCanvasesBySortOrder) {
  // The canvas that must be drawn last is created first, so creation order alone would fail the
  // test.
  Canvas* top = MakeCanvas();
  top->sortOrder = 5;
  Canvas* bottom = MakeCanvas();
  UiImage* a = MakeImage(&bottom->Object(), {10, 10});
  UiImage* b = MakeImage(&a->Object(), {10, 10});
  UiImage* c = MakeImage(&bottom->Object(), {10, 10});
  UiImage* d = MakeImage(&top->Object(), {10, 10});
  // The expected drawing order: a parent, then its children, then its next sibling. So b, the
  // child of a, comes before c, and the canvas with the higher sort order follows with d.
  UiImage* order[] = {a, b, c, d};
  // The red channel marks each image with its place, 0, 0.1, 0.2 and 0.3, so that the commands can
  // be told apart by their tint.
  for (int i = 0; i < 4; ++i) order[i]->color = Color(float(i) / 10, 1, 1, 1);
  const DrawList& list = Drawn();
  ASSERT_EQ(list.commands.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(list.commands[size_t(i)].tint.r, float(i) / 10) << i;
}

TEST_F(UiImageTest, PreserveAspectFitsThePictureInsideTheRect) {
  Canvas* canvas = MakeCanvas();
  UiImage* icon = MakeImage(&canvas->Object(), {200, 100});
  icon->sprite = Picture({50, 50});
  icon->preserveAspect = true;
  // The width would allow a scale of 200 / 50 = 4 and the height only 100 / 50 = 2, so the smaller
  // one wins and the picture becomes 100 by 100. Centred on x = 640, it starts at 590.
  const DrawCommand& c = Drawn().commands.at(0);
  EXPECT_NEAR(c.dst.w, 100, 1e-3f);
  EXPECT_NEAR(c.dst.h, 100, 1e-3f);
  EXPECT_NEAR(c.dst.x, 590, 1e-3f);
  EXPECT_NEAR(c.rasterScale, 2, 1e-4f);
}

}  // namespace
