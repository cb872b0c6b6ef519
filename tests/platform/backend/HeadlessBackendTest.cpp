// The headless backend draws nothing but builds and records the same frames, steadily and without allocating.
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/SceneObject.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "platform/render/PresentationFixture.h"
#include "support/AllocationCounter.h"

using namespace eng;

namespace {

class HeadlessBackendTest : public testing_support::PresentationTest {
 protected:
  // 400 sprites, 30 UI images of which 10 carry texts: the draw benchmark's scene.
  void BuildBusyScene() {
    MakeCamera();
    SpriteRef s = Picture({64, 64});
    for (int i = 0; i < 400; ++i) {
      // Twenty columns by twenty rows: the remainder gives the column and the whole division the
      // row, so x runs from -8 to 8.15 and y from -4.4 to 4.15.
      SpriteRenderer* r =
          MakeSprite("s" + std::to_string(i), {float(i % 20) * 0.85f - 8, float(i / 20) * 0.45f - 4.4f, 0}, s);
      // Seven orders in turn, so neighbouring sprites differ in order and the frame has sorting to
      // do.
      r->orderInLayer = i % 7;
    }
    Canvas* canvas = MakeCanvas();
    for (int i = 0; i < 30; ++i) {
      RectLayout* r = MakeElement("ui" + std::to_string(i), &canvas->Object(), {120, 40},
                                  {float(i % 6) * 130 - 320, float(i / 6) * 50 - 100});
      // An image with a colour and no picture is drawn as a solid, which gives the 30 solids
      // counted below.
      r->Object().Add<UiImage>()->color = Color(0.2f, 0.4f, 0.5f, 0.8f);
      // Every third element from 0 to 27 gets a label: ten in all.
      if (i % 3 == 0) r->Object().Add<TextLabel>()->SetText("label " + std::to_string(i));
    }
  }
};

TEST_F(HeadlessBackendTest, AFrameOfTheBusySceneIsRecordedWhole) {
  BuildBusyScene();
  Frame();
  const RecordingRenderDevice& d = backend.Drawing();
  EXPECT_EQ(d.Frames(), 1);
  EXPECT_EQ(d.Count(DrawKind::Picture), 400);
  EXPECT_EQ(d.Count(DrawKind::Solid), 30);
  EXPECT_EQ(d.Count(DrawKind::Text), 10);
  // Each label is too long for its 120-wide box: made at its size, then once more fitted to it.
  EXPECT_EQ(d.TextRenders(), 20);
  EXPECT_EQ(backend.Frame().SpriteCount(), 400);
}

TEST_F(HeadlessBackendTest, ASteadyFrameAllocatesNothing) {
  BuildBusyScene();
  Frames(30);
  EXPECT_EQ(testing_support::AllocationsDuring([&] { Frames(60); }), 0u);
  EXPECT_EQ(backend.Drawing().TextRenders(), 20);  // unchanged texts cost no rendering (nor fitting)
}

TEST_F(HeadlessBackendTest, AStillScreenKeepsItsSignatureAndAChangeAltersIt) {
  BuildBusyScene();
  Frame();
  // Kept as a number, since later frames replace the last frame.
  uint64_t still = backend.Drawing().LastFrame().Signature();
  Frames(3);
  EXPECT_EQ(backend.Drawing().LastFrame().Signature(), still);
  // One sprite out of 400 moved by a hundredth of a unit must be enough to change the signature.
  SpriteRenderer::Live().front()->GetTransform().Translate({0.01f, 0, 0});
  Frame();
  EXPECT_NE(backend.Drawing().LastFrame().Signature(), still);
}

TEST_F(HeadlessBackendTest, HasNoScreenshotToSave) {
  EXPECT_TRUE(backend.IsHeadless());
  EXPECT_FALSE(backend.SaveScreenshot("/tmp/never.png"));
  EXPECT_TRUE(log.ContainsError("screenshots need the window"));
}

}  // namespace
