// What the world's sprites become on screen: order, placement, mirroring, culling and repeating textures.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/SceneDrawer.h"
#include "platform/scene/SceneObject.h"
#include "platform/render/PresentationFixture.h"

using namespace eng;

namespace {

class SceneDrawerTest : public testing_support::PresentationTest {
 protected:
  SceneDrawerTest() { MakeCamera({0, 0, -10}, 5); }  // 72 pixels a unit, the origin at (640, 360)
  std::vector<const DrawCommand*> Drawn() {
    Frame();
    std::vector<const DrawCommand*> out;
    for (const DrawCommand& c : backend.Drawing().LastFrame().commands) out.push_back(&c);
    return out;
  }
};

TEST_F(SceneDrawerTest, OrdersByLayerThenOrderThenDepthThenCreation) {
  SpriteRef s = Picture({10, 10});
  SpriteRenderer* front = MakeSprite("front", {0, 0, 0}, s);
  front->sortingLayer = 2;
  SpriteRenderer* far = MakeSprite("far", {0, 0, 5}, s);
  SpriteRenderer* near = MakeSprite("near", {0, 0, 1}, s);
  SpriteRenderer* later = MakeSprite("later", {0, 0, 1}, s);
  SpriteRenderer* ordered = MakeSprite("ordered", {0, 0, 9}, s);
  ordered->orderInLayer = 1;
  SpriteRenderer* back = MakeSprite("back", {0, 0, 0}, s);
  back->sortingLayer = -1;
  Frame();
  // Every sprite is drawn at the same place; tell them apart by tint.
  std::vector<SpriteRenderer*> expected = {back, far, near, later, ordered, front};
  for (size_t i = 0; i < expected.size(); ++i) expected[i]->color = Color(float(i) / 10, 0, 0, 1);
  auto drawn = Drawn();
  ASSERT_EQ(drawn.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_FLOAT_EQ(drawn[i]->tint.r, float(i) / 10) << expected[i]->Name() << " at " << i;
}

TEST_F(SceneDrawerTest, PlacesThePictureByItsPivotWithTheObjectsTurnAndScale) {
  // 144 x 72 pixels at 72 per unit on a 72-pixels-a-unit screen: drawn at its own size.
  SpriteRenderer* r = MakeSprite("box", {1, 1, 0}, Picture({144, 72}, {0.25f, 0}, 72));
  r->GetTransform().SetLocalEulerAngles({0, 0, 30});
  auto drawn = Drawn();
  ASSERT_EQ(drawn.size(), 1u);
  const DrawCommand& c = *drawn[0];
  EXPECT_EQ(c.kind, DrawKind::Picture);
  EXPECT_NEAR(c.dst.w, 144, 1e-3f);
  EXPECT_NEAR(c.dst.h, 72, 1e-3f);
  // The pivot lands on the object's position: (640 + 72, 360 - 72).
  EXPECT_NEAR(c.dst.x + c.center.x, 712, 1e-3f);
  EXPECT_NEAR(c.dst.y + c.center.y, 288, 1e-3f);
  EXPECT_NEAR(c.center.x, 36, 1e-3f);
  EXPECT_NEAR(c.center.y, 72, 1e-3f);
  EXPECT_NEAR(c.angle, -30, 1e-3f);  // counter-clockwise in the world is clockwise-negative on screen
  EXPECT_EQ(c.flip, kFlipNone);
  EXPECT_NEAR(c.rasterScale, 1, 1e-4f);
}

TEST_F(SceneDrawerTest, ANegativeScaleMirrorsAboutThePivot) {
  struct Case {
    Vec3 scale, euler;
    bool flipX;
    uint8_t flip;
    float angle;
  } cases[] = {
      {{-1, 1, 1}, {0, 0, 0}, false, kFlipX, 0},
      {{-1, 1, 1}, {0, 0, 0}, true, kFlipNone, 0},  // flipX undoes the mirror
      {{1, 1, 1}, {0, 180, 0}, false, kFlipX, 0},   // turned about y: a mirror as well
      {{1, -1, 1}, {0, 0, 0}, false, kFlipX, 180},  // upside down: mirrored and half a turn
      {{-2, 3, 1}, {0, 0, 0}, false, kFlipX, 0},
  };
  for (const Case& k : cases) {
    SpriteRenderer* r = MakeSprite("m", {0, 0, 0}, Picture({72, 72}, {0.25f, 0.5f}, 72));
    r->GetTransform().SetLocalScale(k.scale);
    r->GetTransform().SetLocalEulerAngles(k.euler);
    r->flipX = k.flipX;
    auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    const DrawCommand& c = *drawn[0];
    EXPECT_EQ(c.flip, k.flip) << k.scale.x << "," << k.scale.y << " y-turn " << k.euler.y;
    EXPECT_NEAR(std::fmod(std::abs(c.angle), 360.0f), k.angle, 1e-3f);
    EXPECT_NEAR(c.dst.w, 72 * std::abs(k.scale.x), 1e-3f);
    EXPECT_NEAR(c.dst.h, 72 * std::abs(k.scale.y), 1e-3f);
    // Whatever the mirror, the pivot stays on the object.
    EXPECT_NEAR(c.dst.x + c.center.x, 640, 1e-3f);
    EXPECT_NEAR(c.dst.y + c.center.y, 360, 1e-3f);
    Destroy(&r->Object());
  }
}

TEST_F(SceneDrawerTest, SkipsWhatIsOutOfViewOrInvisible) {
  SpriteRef s = Picture({100, 100});  // one unit square
  MakeSprite("inside", {0, 0, 0}, s);
  MakeSprite("touching the edge", {8.8f + 0.5f, 0, 0}, s);  // the view spans x in [-8.89, 8.89]
  MakeSprite("beyond", {20, 0, 0}, s);
  MakeSprite("clear", {0, 0, 0}, s)->color.a = 0;
  MakeSprite("disabled", {0, 0, 0}, s)->SetEnabled(false);
  MakeSprite("no picture", {0, 0, 0}, nullptr);
  EXPECT_EQ(Drawn().size(), 2u);
}

TEST_F(SceneDrawerTest, SplitsARepeatingTextureWhereItWraps) {
  float cuts[8];
  struct Case {
    float start, length;
    std::vector<float> expected;
  } cases[] = {
      {0, 1, {0, 1}},
      {0.25f, 1, {0.25f, 1, 1.25f}},
      {0.5f, 2, {0.5f, 1, 2, 2.5f}},
      {-0.5f, 1, {-0.5f, 0, 0.5f}},
  };
  for (const Case& c : cases) {
    int n = SplitRepeats(c.start, c.length, cuts, 8);
    ASSERT_EQ(n, int(c.expected.size())) << c.start;
    for (int i = 0; i < n; ++i) EXPECT_FLOAT_EQ(cuts[i], c.expected[size_t(i)]);
  }
}

TEST_F(SceneDrawerTest, AScrolledTextureIsDrawnInTwoPiecesThatMeetAtTheWrap) {
  // 4 x 2 units centred on the origin: x from 496 to 784 pixels, y from 288 to 432.
  SpriteRenderer* r = MakeSprite("layer", {0, 0, 0}, Picture({400, 200}));
  r->textureOffset = {0.25f, 0};
  auto drawn = Drawn();
  ASSERT_EQ(drawn.size(), 1u);
  const DrawCommand& c = *drawn[0];
  ASSERT_EQ(c.kind, DrawKind::Mesh);
  ASSERT_EQ(c.vertexCount, 8u);
  ASSERT_EQ(c.indexCount, 12u);
  const auto& v = backend.Drawing().LastFrame().vertices;
  // First piece: the texture from u 0.25 to 1 fills the left three quarters.
  EXPECT_NEAR(v[0].position.x, 496, 1e-3f);
  EXPECT_NEAR(v[0].uv.x, 0.25f, 1e-5f);
  EXPECT_NEAR(v[1].position.x, 496 + 288 * 0.75f, 1e-3f);
  EXPECT_NEAR(v[1].uv.x, 1, 1e-5f);
  // Second piece: u 0 to 0.25 fills the rest.
  EXPECT_NEAR(v[4].position.x, 496 + 288 * 0.75f, 1e-3f);
  EXPECT_NEAR(v[4].uv.x, 0, 1e-5f);
  EXPECT_NEAR(v[5].position.x, 784, 1e-3f);
  EXPECT_NEAR(v[5].uv.x, 0.25f, 1e-5f);
  // The bottom edge samples the bottom of the picture.
  EXPECT_NEAR(v[0].position.y, 432, 1e-3f);
  EXPECT_NEAR(v[0].uv.y, 1, 1e-5f);
}

TEST_F(SceneDrawerTest, WithoutAMainCameraTheWorldIsNotDrawn) {
  MakeSprite("s", {0, 0, 0}, Picture({10, 10}));
  Camera::Main()->Object().SetTag("Untagged");
  EXPECT_TRUE(Drawn().empty());
}

}  // namespace
