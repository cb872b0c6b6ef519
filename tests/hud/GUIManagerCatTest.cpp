// The GUI manager operations the run core calls, and the fades behind its fader.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/RunCoreFixture.h"
#include "kit/KitFade.h"
#include "platform/ui/UiElement.h"

using namespace run_core_test;
using game::GUIManagerCat;
using game::KitFade;

namespace {

// Checks the score line as a plain function, then steps the run core's GUI manager frame by frame
// and reads the labels, the screens and the fader after each step. The fade tests compare the
// opacity with the smoothstep 3t² - 2t³, where t is the elapsed share of the duration, and probe
// the frames just before and after the end. They use a fixture without level and game, so those
// two pointers must not be used there.
TEST(GUIManagerCatScoreLine, RoundsThePointsHalfToEven) {
  struct Case {
    float points;
    const char* shown;
  };
  // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. A value that rounds to zero from
  // below loses its minus sign, and 1e30 comes out as the float's exact value with two decimals.
  for (Case c : std::vector<Case>{{2.5f, "2"}, {3.5f, "4"}, {1234.6f, "1235"}, {0.4f, "0"}, {-0.4f, "0"},
                                  {123456.5f, "123456"}, {1e30f, "1000000015047466219876688855040.00"}}) {
    EXPECT_EQ(GUIManagerCat::ScoreLine(c.points), std::string("GAME OVER\nYOUR SCORE : ") + c.shown) << c.points;
  }
}

using GUIManagerCatTest = RunCoreTest;

TEST_F(GUIManagerCatTest, TheGameOverScreenShowsTheScoreLineWhenItsChildHasALabel) {
  Frame();
  game->SetPoints(2.5f);
  gui->SetGameOverScreen(true);
  EXPECT_TRUE(gameOverScreen->ActiveSelf());
  EXPECT_EQ(gameOverText->Text(), "GAME OVER\nYOUR SCORE : 2");
  gui->SetGameOverScreen(false);
  EXPECT_FALSE(gameOverScreen->ActiveSelf());

  eng::Destroy(gameOverText);  // the child stays, without a label
  gui->SetGameOverScreen(true);
  EXPECT_TRUE(gameOverScreen->ActiveSelf());
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
}

TEST_F(GUIManagerCatTest, TheDistanceIsShownWithTwoDecimalsWhateverThePoints) {
  Frame();
  level->DistanceTraveled = 1234.5f;
  // No frame runs after the distance is set, so the label must be up to date when SetPoints
  // returns.
  game->SetPoints(99);
  EXPECT_EQ(distanceText->Text(), "1234.50");
}

TEST_F(GUIManagerCatTest, CountdownAndLevelNameGoToTheirLabels) {
  gui->SetCountdownText("3");
  gui->SetCountdownActive(false);
  EXPECT_EQ(countdownText->Text(), "3");
  // The switch acts on the label component; its object stays active.
  EXPECT_FALSE(countdownText->Enabled());
  EXPECT_TRUE(countdownText->Object().ActiveSelf());
  gui->SetLevelName("Street");
  EXPECT_EQ(levelText->Text(), "Street");

  gui->CountdownText = nullptr;  // optional labels are skipped
  gui->LevelText = nullptr;
  gui->SetCountdownText("2");
  gui->SetCountdownActive(true);
  gui->SetLevelName("Other");
  EXPECT_EQ(countdownText->Text(), "3");
  EXPECT_EQ(levelText->Text(), "Street");
}

// The HUD alone: without the level manager's intro fade on the same fader.
class GUIFadeTest : public RunCoreTest {
 protected:
  GUIFadeTest() {
    eng::Destroy(&level->Object());
    eng::Destroy(&game->Object());
  }
};

TEST_F(GUIFadeTest, FaderOnFromBlackFadesOutOverItsDurationThenDisablesTheImage) {
  fader->Object().SetActive(false);
  gui->FaderOn(false, 1);
  EXPECT_TRUE(fader->Object().ActiveSelf());
  EXPECT_TRUE(fader->Enabled());
  EXPECT_EQ(fader->color.a, 1.0f);
  Frames(30);
  EXPECT_NEAR(fader->color.a, 0.5f, 0.05f);  // half way along the smoothstep
  // After 59 of about 60 steps the opacity left is 3e² - 2e³ with e = 1/60, roughly 0.0008: tiny,
  // but the fade must not have ended yet.
  Frames(29);
  EXPECT_GT(fader->color.a, 0.0f);
  EXPECT_TRUE(fader->Enabled());
  Frames(2);
  EXPECT_EQ(fader->color, eng::Color(0, 0, 0, 0));
  EXPECT_FALSE(fader->Enabled());
}

TEST_F(GUIFadeTest, FaderOnToBlackTurnsBlackAtOnceAndFollowsTheSmoothstep) {
  // Starting from transparent white shows that the colour changes at once while the opacity begins
  // at 0.
  fader->color = eng::Color(1, 1, 1, 0);
  gui->FaderOn(true, 0.5f);
  EXPECT_EQ(fader->color, eng::Color(0, 0, 0, 0));
  std::vector<float> alphas;
  for (int i = 0; i < 29; ++i) {
    Frame();
    alphas.push_back(fader->color.a);
  }
  for (size_t i = 0; i < alphas.size(); ++i) {
    // Frame i + 1 has already moved i + 1 steps along. The 29 samples stop one short of the half
    // second, so none falls on the final frame.
    const float t = float(i + 1) * kDt / 0.5f;
    EXPECT_NEAR(alphas[i], 3 * t * t - 2 * t * t * t, 1e-4f) << "frame " << i + 1;
  }
  Frames(2);
  EXPECT_EQ(fader->color, eng::Color::Black());
  EXPECT_FALSE(fader->Enabled());
}

TEST_F(GUIFadeTest, FadesHoldWhilePausedAndFadesWithoutDurationEndAtOnce) {
  Frame();
  eng::Time::SetScale(0);
  gui->FaderOn(true, 0);  // in a paused frame: 0 / 0 must not keep it running
  // Moves the opacity off its end value, so the black seen after the next frame must have been
  // written by the fade itself.
  fader->color.a = 0.25f;
  Frame();
  EXPECT_EQ(fader->color, eng::Color::Black());

  gui->FaderOn(false, 1);
  // Longer than the fade's one second, so a fade that ignored the time scale would have finished
  // here.
  Frames(100);
  EXPECT_EQ(fader->color.a, 1.0f);  // held
  eng::Time::SetScale(1);
  Frames(61);
  EXPECT_EQ(fader->color.a, 0.0f);
}

TEST_F(GUIFadeTest, AFadeEndsWhenItsImageGoesAway) {
  gui->FaderOn(true, 1);
  eng::Destroy(&fader->Object());
  // Runs past the end of the one-second fade, so both its remaining steps and its last write meet
  // the destroyed image.
  Frames(70);
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
}

TEST_F(GUIFadeTest, ACanvasGroupFadesToItsTargetAlongTheSmoothstep) {
  auto* group = world().CreateObject("Group")->Add<eng::CanvasGroup>();
  group->alpha = 0.2f;
  Frame();  // the fade's first step reads this frame's time
  gui->StartSequence(KitFade::FadeCanvasGroup(group, 0.1f, 1));
  EXPECT_EQ(group->alpha, 0.2f);  // the first step is at t = 0
  std::vector<float> alphas;
  for (int i = 0; i < 8; ++i) {
    Frame();
    alphas.push_back(group->alpha);
  }
  const float t1 = kDt / 0.1f;
  EXPECT_NEAR(alphas[0], KitFade::Smoothstep(0.2f, 1, t1), 1e-5f);
  EXPECT_TRUE(std::is_sorted(alphas.begin(), alphas.end()));
  EXPECT_EQ(alphas.back(), 1.0f);  // 6 or 7 frames are 0.1 s
}

TEST(KitFadeSmoothstep, EasesBetweenTheEndsAndClampsTime) {
  EXPECT_EQ(KitFade::Smoothstep(2, 4, -1), 2.0f);
  EXPECT_EQ(KitFade::Smoothstep(2, 4, 0), 2.0f);
  // 3 · 0.0625 - 2 · 0.015625 = 0.15625, scaled by the range of 2 and added to the start.
  EXPECT_FLOAT_EQ(KitFade::Smoothstep(2, 4, 0.25f), 2 + 2 * 0.15625f);
  EXPECT_EQ(KitFade::Smoothstep(2, 4, 0.5f), 3.0f);
  EXPECT_EQ(KitFade::Smoothstep(2, 4, 1), 4.0f);
  // Time 7 counts as 1, and the range may run downwards.
  EXPECT_EQ(KitFade::Smoothstep(4, 2, 7), 2.0f);
}

}  // namespace
