// The camera behaviours: sizes fitted to the screen, following the first
// character, the level rectangle, the shake, and idling while paused.
#include <cmath>
#include <vector>

#include "core/CoreTypes.h"
#include "core/RunCoreFixture.h"
#include "hud/HudTypes.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "world/CameraBehavior.h"
#include "world/CameraBehaviorEx.h"
#include "world/CameraSizer.h"
#include "world/WorldTypes.h"

namespace {

using game::CameraBehavior;

// Sets the screen for one test and puts the previous size back.
class ScreenSize {
 public:
  // The initializers read the old size before the body changes it. The size is shared by the whole
  // process, so the destructor has to put it back for later tests.
  ScreenSize(int width, int height) : width_(eng::Screen::Width()), height_(eng::Screen::Height()) {
    eng::Screen::SetSize(width, height);
  }
  ~ScreenSize() { eng::Screen::SetSize(width_, height_); }

 private:
  int width_, height_;
};

class CameraFitTest : public testing_support::EngineTest {
 protected:
  CameraFitTest() { game::RegisterHudTypes(); }
};

TEST_F(CameraFitTest, BothFittersGiveTheSameWidthOfWorldOnEveryScreen) {
  struct Case {
    int width, height;
    float size;
  };
  // Both cases show the same width. At 1280x720 a half height of 5.4 gives a half width of 5.4 *
  // 16/9 = 9.6; at 1024x768 the same 9.6 needs a half height of 9.6 / (4/3) = 7.2.
  for (Case c : {Case{1024, 768, 7.2f}, Case{1280, 720, 5.4f}}) {
    ScreenSize screen(c.width, c.height);
    eng::SceneObject* sized = world().CreateObject("Sized");
    auto* sizedCamera = sized->Add<eng::Camera>();
    sized->Add<game::CameraSizer>();
    eng::SceneObject* fitted = world().CreateObject("Fitted");
    auto* fittedCamera = fitted->Add<eng::Camera>();
    fitted->Add<game::CameraBehaviorEx>()->RefCameraSize = 5.4f;
    Frames(2);
    EXPECT_NEAR(sizedCamera->orthographicSize, c.size, 1e-4f) << c.width << "x" << c.height;
    EXPECT_NEAR(fittedCamera->orthographicSize, c.size, 1e-4f) << c.width << "x" << c.height;
    // Each case builds its cameras anew under its own screen size, so the old pair goes before the
    // next screen is set.
    eng::Destroy(sized);
    eng::Destroy(fitted);
  }
}

class CameraBehaviorTest : public run_core_test::RunCoreTest {
 protected:
  CameraBehaviorTest() {
    game::RegisterCoreTypes();
    game::RegisterHudTypes();
    game::RegisterWorldTypes();
    eng::SceneObject* holder = world().CreateObject("Main Camera");
    holder->SetTag("MainCamera");
    camera = holder->Add<eng::Camera>();
    behavior = holder->Add<CameraBehavior>();
    // Off by default here, so that the expected positions depend on the target alone; the
    // rectangle test switches it on again.
    behavior->CameraCanOnlyMoveWithinBounds = false;
    // Without acceleration the level keeps the speed a test sets, which the zoom expectations are
    // worked out from.
    level->SpeedAcceleration = 0;
  }
  eng::Vec3 Position() const { return camera->GetTransform().Position(); }
  void PlaceCharacter(eng::Vec3 at) { Character()->GetTransform().SetPosition(at); }

  // Being a member, the 16:9 size is in force before the constructor body creates the camera, and
  // it lasts until the fixture is destroyed.
  ScreenSize screen{1280, 720};
  eng::Camera* camera = nullptr;
  CameraBehavior* behavior = nullptr;
};

TEST_F(CameraBehaviorTest, FollowsOnlyTheChosenAxesOfTheFirstCharacterAndEasesTowardsIt) {
  behavior->CameraSpeed = 6;  // a tenth of the way per frame
  Frame();
  ASSERT_NE(Character(), nullptr);
  // The x of 12 is there to be ignored: this test turns on no axis, and only y is expected to
  // follow.
  PlaceCharacter({12, 3, 0});
  const eng::Vec3 before = Position();
  Frame();
  EXPECT_FLOAT_EQ(Position().x, 0);
  EXPECT_NEAR(Position().y, before.y + (3 - before.y) * 0.1f, 1e-4f);
  // Each frame leaves nine tenths of the distance, so after these 120 frames and the one before
  // them about 0.9^121, or 3 millionths, of it remains, well inside the tolerance.
  Frames(120);
  EXPECT_NEAR(Position().x, 0, 1e-4f);
  EXPECT_NEAR(Position().y, 3, 1e-3f);
  EXPECT_NEAR(Position().z, 0, 1e-4f);
}

TEST_F(CameraBehaviorTest, WithoutACharacterItFollowsTheLevelsStartingPosition) {
  // Emptied before the first frame, so the level has no character to put in and the camera must
  // fall back on the starting position.
  level->PlayableCharacters.clear();
  behavior->FollowsPlayerX = behavior->FollowsPlayerZ = true;
  behavior->CameraSpeed = 60;  // all the way in one frame
  Frames(3);
  EXPECT_EQ(Character(), nullptr);
  EXPECT_NEAR(Position().x, -3, 1e-4f);
  EXPECT_NEAR(Position().y, 1, 1e-4f);
  EXPECT_NEAR(Position().z, 5, 1e-4f);
}

TEST_F(CameraBehaviorTest, ZoomsWithTheSpeedAndAZeroMaximumSpeedKeepsTheSlowZoom) {
  behavior->MinimumZoom = {0, 0, -10};
  behavior->MaximumZoom = {4, 2, -20};
  behavior->CameraSpeed = 60;
  behavior->FollowsPlayerY = false;
  Frame();
  // Half of the maximum speed, so everything lands halfway: the size at 3 + 2 * 0.5 = 4, x between
  // 0 and 4 at 2, and z between -10 and -20 at -15. A camera speed of 60 covers the whole distance
  // in one frame of 1/60 s.
  level->Speed = 30;
  level->MaximumSpeed = 60;
  Frame();
  EXPECT_NEAR(camera->orthographicSize, 4, 1e-4f);
  EXPECT_NEAR(Position().x, 2, 1e-4f);
  EXPECT_NEAR(Position().z, -15, 1e-4f);

  // The speed is still 30, so the ratio would divide by zero; the expected result is the minimum
  // zoom, size 3 and z -10, and not an infinite or undefined one.
  level->MaximumSpeed = 0;
  Frame();
  EXPECT_EQ(camera->orthographicSize, 3.0f);
  EXPECT_NEAR(Position().z, -10, 1e-4f);
}

// The rectangle is narrower than the view, so the lower limit is above the upper one.
TEST_F(CameraBehaviorTest, ARectangleNarrowerThanTheViewPinsTheCameraToOneSide) {
  behavior->CameraCanOnlyMoveWithinBounds = true;
  behavior->BottomLeftBounds = {-2, -10};
  behavior->TopRightBounds = {2, 10};
  behavior->FollowsPlayerX = true;
  behavior->CameraSpeed = 60;
  behavior->MaximumZoomOrthographic = 3;  // the same view size at every speed
  Frame();
  // The half width is 5.33, so the lower limit for the camera is -2 + 5.33 = 3.33 and the upper
  // one is 2 - 5.33 = -3.33. A character at -20 is below the lower limit and gives 3.33, which
  // must not then be pulled down to the upper limit. Characters at 4 and 20 are past 3.33 and give
  // -3.33. Since the limits are crossed, an ordinary clamp has no defined answer, and changing the
  // order of the checks changes these results.
  const float halfWidth = 3 * 16.0f / 9.0f;
  struct Case {
    float characterX, cameraX;
  };
  for (Case c : {Case{-20, -2 + halfWidth}, Case{4, 2 - halfWidth}, Case{20, 2 - halfWidth}}) {
    PlaceCharacter({c.characterX, 1, 0});
    Frame();
    EXPECT_NEAR(Position().x, c.cameraX, 1e-4f) << "character at " << c.characterX;
  }
}

TEST_F(CameraBehaviorTest, AShakeStartsAtItsIntensityFadesAndEndsAfterItsDurationOverDecay) {
  behavior->CameraSpeed = 60;  // so the offset is measured from the target each frame
  Frame();
  const eng::Vec3 rest = Position();
  // Intensity 0.5, duration 1 and decay 2: the shake lasts 1 / 2 = 0.5 s, or 30 frames, so the 40
  // frames sampled below also cover the rest after it.
  behavior->Shake({0.5f, 1, 2});
  std::vector<float> offsets;
  for (int i = 0; i < 40; ++i) {
    Frame();
    offsets.push_back(glm::length(Position() - rest));
  }
  int shaking = 0;
  for (size_t i = 0; i < offsets.size(); ++i) {
    // The share of the intensity left at frame i. At i = 15 it is 1 - 2 * 15/60 = 0.5, so the
    // offset may be at most 0.25. It is an upper bound only, and it reaches zero at i = 30, where
    // the check stops.
    const float remaining = 1 - 2 * float(i) * kDt;
    if (remaining > 1e-4f) {
      EXPECT_LE(offsets[i], 0.5f * remaining + 1e-4f) << "frame " << i;
    }
    shaking += offsets[i] > 0;
  }
  EXPECT_GT(offsets[0], 0.0f);
  // The number of shaking frames may be off by one, since rounding in the summed frame times
  // decides on which side of 0.5 s the last one falls.
  EXPECT_NEAR(float(shaking) * kDt, 0.5f, 1.5f * kDt);
  EXPECT_EQ(offsets.back(), 0.0f);
}

TEST_F(CameraBehaviorTest, IsIdleWhilePausedAndResumesOnTheNextUnpausedFrame) {
  behavior->CameraSpeed = 60;
  Frame();
  game->Pause();
  const eng::Vec3 held = Position();
  const float size = camera->orthographicSize;
  // The shake and the new speed are both set during the pause, so a camera that went on working
  // would change its position or size within the ten frames. The comparisons are exact for that
  // reason.
  behavior->Shake({1, 5, 0});
  level->Speed = 60;
  Frames(10);
  EXPECT_EQ(Position(), held);
  EXPECT_EQ(camera->orthographicSize, size);
  game->UnPause();
  Frame();
  EXPECT_NE(Position(), held);
  // Computed from the level's present speed, which was changed during the pause: the camera takes
  // up the current value on its first running frame.
  EXPECT_NEAR(camera->orthographicSize, 3 + 2 * level->Speed / level->MaximumSpeed, 1e-4f);
}

}  // namespace
