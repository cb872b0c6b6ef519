// The camera's conversions between world, viewport and screen, and which camera is the main one.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/render/PresentationFixture.h"

using namespace eng;

namespace {

using CameraTest = testing_support::PresentationTest;

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(CameraTest, ConvertsBetweenWorldViewportAndScreen) {
  Camera* camera = MakeCamera({2, 1, -10}, 5);  // 1280x720: the view is 17.78 x 10 units
  // The camera's size is half the view's height, so half the width is 5 * 16 / 9, about 8.89
  // units.
  float halfWidth = 5 * 1280.0f / 720.0f;
  EXPECT_NEAR(camera->Aspect(), 16.0f / 9.0f, 1e-5f);
  // 720 pixels over a height of 10 units.
  EXPECT_NEAR(camera->PixelsPerUnit(), 72.0f, 1e-4f);

  // The z of viewport and screen points is the distance in front of the camera: world z -4 seen
  // from -10 gives 6. Viewport y grows upwards and screen y downwards, so one unit up from the
  // centre is 0.6 in the viewport but 360 - 72 = 288 on screen.
  struct Case {
    Vec3 world, viewport, screen;
  } cases[] = {
      {{2, 1, 0}, {0.5f, 0.5f, 10}, {640, 360, 10}},                            // the view's centre
      {{2 - halfWidth, 1 - 5, 0}, {0, 0, 10}, {0, 720, 10}},                    // bottom left
      {{2 + halfWidth, 1 + 5, 0}, {1, 1, 10}, {1280, 0, 10}},                   // top right
      {{3, 2, -4}, {0.5f + 1 / (2 * halfWidth), 0.6f, 6}, {712, 288, 6}},       // one unit right and up
  };
  for (const Case& c : cases) {
    ExpectNear(camera->WorldToViewport(c.world), c.viewport);
    ExpectNear(camera->WorldToScreen(c.world), c.screen);
    ExpectNear(camera->ScreenToWorld(c.screen), c.world);
  }
}

TEST_F(CameraTest, FollowsTheScreenSize) {
  Camera* camera = MakeCamera({0, 0, -10}, 7.2f);
  Screen::SetSize(1024, 768);
  EXPECT_NEAR(camera->Aspect(), 4.0f / 3.0f, 1e-5f);
  // The top right corner: 7.2 units up and 7.2 * 4 / 3 = 9.6 to the right.
  ExpectNear(camera->ScreenToWorld({1024, 0, 10}), {9.6f, 7.2f, 0});
  Screen::SetSize(1280, 720);
}

TEST_F(CameraTest, TheMainCameraIsTheLiveOneTaggedMainCamera) {
  EXPECT_EQ(Camera::Main(), nullptr);
  CreateObject("Untagged camera")->Add<Camera>();
  EXPECT_EQ(Camera::Main(), nullptr);

  Camera* first = MakeCamera();
  EXPECT_EQ(Camera::Main(), first);
  Camera* second = MakeCamera();
  first->Object().SetActive(false);
  // Checked only after the first camera is inactive, so nothing here fixes which of two live
  // tagged cameras wins.
  EXPECT_EQ(Camera::Main(), second);
  second->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  first->Object().SetActive(true);
  // The second camera is still disabled, which leaves the first as the only candidate.
  EXPECT_EQ(Camera::Main(), first);
  first->Object().SetTag("Untagged");
  EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
