// The small HUD parts around the GUI manager: the number formats, the final
// report, the pulsing button, the panel switch, the pause on focus loss, and
// the GUI manager's lives progress, colour fade and older hearts display.
#include <string>
#include <vector>

#include "core/CoreTypes.h"
#include "core/EventManager.h"
#include "core/RunCoreFixture.h"
#include "hud/ButtonAnimation.h"
#include "hud/FinalReport.h"
#include "hud/HudTypes.h"
#include "hud/NumberFormat.h"
#include "hud/PanelControl.h"
#include "hud/PauseOnFocusLoss.h"
#include "hud/UI_Lives.h"
#include "platform/audio/AudioTypes.h"
#include "platform/device/AppLifecycle.h"
#include "platform/render/RenderTypes.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiTypes.h"
#include "world/WorldTypes.h"

namespace {

using Status = game::GameStatus;

// Covers the HUD parts one at a time on top of the run core fixture, each test adding the
// component it needs by hand and then stepping frames or calling it directly. HudPiecesTest
// registers the component types and stops the level from moving, and the focus and lives fixtures
// build on it. Expected values are mostly worked out from elapsed frames times kDt, so changing a
// duration or a frame count means redoing the numbers beside it.
TEST(HudNumberFormat, TwoDecimalsWithADotAndCommasBetweenThousandsOnlyWhenGrouped) {
  struct Case {
    double value;
    const char* plain;
    const char* grouped;
  };
  // Rounding comes before grouping: 999.999 becomes 1000.00 and so gains a comma. A negative value
  // that rounds to zero shows no minus sign.
  for (Case c : std::vector<Case>{{0, "0.00", "0.00"},
                                  {12, "12.00", "12.00"},
                                  {999.999, "1000.00", "1,000.00"},
                                  {1234.5, "1234.50", "1,234.50"},
                                  {1234567.891, "1234567.89", "1,234,567.89"},
                                  {-1234.5, "-1234.50", "-1,234.50"},
                                  {-0.001, "0.00", "0.00"}}) {
    EXPECT_EQ(game::FormatTwoDecimals(c.value), c.plain) << c.value;
    EXPECT_EQ(game::FormatGroupedTwoDecimals(c.value), c.grouped) << c.value;
  }
}

class HudPiecesTest : public run_core_test::RunCoreTest {
 protected:
  HudPiecesTest() {
    eng::RegisterRenderTypes();
    eng::RegisterUiTypes();
    eng::RegisterAudioTypes();
    game::RegisterCoreTypes();
    game::RegisterHudTypes();
    game::RegisterWorldTypes();
    level->InitialSpeed = 0;  // the distance stays where a test puts it
    level->SpeedAcceleration = 0;
  }
  eng::UiImage* AddImage(const char* name, eng::SceneObject* parent = nullptr) {
    return world().CreateObject(name, parent)->Add<eng::UiImage>();
  }
};

TEST_F(HudPiecesTest, TheFinalReportWritesTheGroupedDistanceWhenTheGameOverScreenFirstShows) {
  // The report sits under the game-over screen, so it does not write its text until that screen is
  // shown.
  eng::SceneObject* line = world().CreateObject("FinalReport", gameOverScreen);
  auto* label = line->Add<eng::TextLabel>();
  line->Add<game::FinalReport>()->text = label;
  Frame();
  // A float near 1.2 million moves in steps of 0.125, so .891 is stored as .875 and the report
  // ends in .88, where the double in the format test gives .89.
  level->DistanceTraveled = 1234567.891f;
  Frames(3);
  EXPECT_EQ(label->Text(), "");  // not yet shown
  gui->SetGameOverScreen(true);
  Frame();
  EXPECT_EQ(label->Text(), "1,234,567.88 <size=60>meters</size>");
}

TEST_F(HudPiecesTest, AButtonAnimationPulsesInItsStatusAndRestsAtFullOpacityOtherwise) {
  eng::UiImage* image = AddImage("Play");
  auto* pulse = image->Object().Add<game::ButtonAnimation>();
  EXPECT_EQ(pulse->image.Get(), image);  // its own image when none is set
  pulse->animationState = Status::GameOver;
  Frame();
  game->SetStatus(Status::GameInProgress);
  // Set off its resting value, so that the 1 after the next frame must come from the animation.
  image->color.a = 0.5f;
  Frame();
  EXPECT_EQ(image->color.a, 1.0f);

  game->SetStatus(Status::GameOver);
  std::vector<float> alphas;
  for (int i = 0; i < 60; ++i) {
    Frame();
    alphas.push_back(image->color.a);
  }
  // Index 14 is the fifteenth frame, 0.25 s or half of one leg: 1 - 0.45 = 0.55. Index 44 is the
  // same distance up the second leg and gives 0.55 again.
  EXPECT_NEAR(alphas[14], 1 - 0.9f * 15 * kDt / 0.5f, 1e-4f);  // down from 1 towards 0.1
  EXPECT_NEAR(alphas[29], 0.1f, 1e-4f);                        // the bottom after half a second
  EXPECT_NEAR(alphas[44], 0.1f + 0.9f * 15 * kDt / 0.5f, 1e-3f);  // and back up
  EXPECT_NEAR(alphas[59], 1.0f, 1e-4f);

  Frames(6);  // 0.1 s into the next pulse: falling again
  EXPECT_FALSE(pulse->increasing);
  // Leaving the status puts opacity and time back but keeps the direction, which the next pulse
  // then starts with.
  game->SetStatus(Status::Paused);
  Frame();
  EXPECT_EQ(image->color.a, 1.0f);
  EXPECT_EQ(pulse->currentTime, 0.0f);
  EXPECT_FALSE(pulse->increasing);  // the direction it last had

  pulse->increasing = true;
  game->SetStatus(Status::GameOver);
  Frame();
  // One frame of the rising leg: 0.1 + 0.9 · (1/60) / 0.5 is about 0.13. A restart in the falling
  // direction would give 0.97.
  EXPECT_NEAR(image->color.a, 0.1f + 0.9f * kDt / 0.5f, 1e-4f);  // restarts from time 0, rising
}

TEST_F(HudPiecesTest, SwitchingAPanelTwiceGivesItsFirstStateBack) {
  // Both starting states are needed, since a Switch that simply opened or closed the panel would
  // pass with one of them.
  for (bool startsActive : {true, false}) {
    eng::SceneObject* panel = world().CreateObject("Panel");
    panel->SetActive(startsActive);
    auto* control = world().CreateObject("Buttons")->Add<game::PanelControl>();
    control->panel = panel;
    control->Switch();
    EXPECT_EQ(panel->ActiveSelf(), !startsActive);
    control->Switch();
    EXPECT_EQ(panel->ActiveSelf(), startsActive);
    control->Open();
    EXPECT_TRUE(panel->ActiveSelf());
    control->Close();
    EXPECT_FALSE(panel->ActiveSelf());
  }
}

class FocusPauseTest : public HudPiecesTest {
 protected:
  // The engine of each test starts with the app in focus and in front.
  FocusPauseTest() { gui->Object().Add<game::PauseOnFocusLoss>(); }
  // Posts one event and delivers it at once, so each event is handled alone. A test that needs
  // several in one delivery has to call Post itself.
  void Tell(eng::AppEvent event) {
    eng::AppLifecycle::Post(event);
    eng::AppLifecycle::Deliver();
  }
};

TEST_F(FocusPauseTest, LosingFocusOrGoingToTheBackgroundPausesTheCountdownOrTheRunAndComingBackDoesNot) {
  Frame();
  struct Case {
    Status status;
    eng::AppEvent away, back;
  };
  for (Case c : {Case{Status::BeforeGameStart, eng::AppEvent::FocusLost, eng::AppEvent::FocusGained},
                 Case{Status::GameInProgress, eng::AppEvent::EnteredBackground, eng::AppEvent::EnteredForeground}}) {
    game->SetStatus(c.status);
    Tell(c.away);
    EXPECT_EQ(game->Status(), Status::Paused);
    EXPECT_EQ(eng::Time::Scale(), 0.0f);
    EXPECT_TRUE(pauseScreen->ActiveSelf());
    Tell(c.back);
    // Coming back must not resume by itself, not even some frames later.
    Frames(3);
    EXPECT_EQ(game->Status(), Status::Paused);
    game->UnPause();
    // UnPause returns to the status held before the pause, so a paused countdown goes back to
    // BeforeGameStart and not into the run.
    EXPECT_EQ(game->Status(), c.status);
    EXPECT_EQ(eng::Time::Scale(), 1.0f);
  }
}

TEST_F(FocusPauseTest, AStoppedOrPausedRunOrAWindowBackAtOnceStaysAsItIs) {
  Frame();
  // In these statuses there is no run to hold, so neither the status nor the time scale may
  // change.
  for (Status status : {Status::LifeLost, Status::GameOver}) {
    game->SetStatus(status);
    Tell(eng::AppEvent::FocusLost);
    Tell(eng::AppEvent::FocusGained);
    EXPECT_EQ(game->Status(), status);
    EXPECT_EQ(eng::Time::Scale(), 1.0f);
  }
  game->SetStatus(Status::GameInProgress);
  eng::AppLifecycle::Post(eng::AppEvent::EnteredBackground);  // a window that hides and shows at once
  eng::AppLifecycle::Post(eng::AppEvent::EnteredForeground);
  // Both events arrive in one delivery, unlike with Tell, and the window is in front again by
  // then, so the run must go on.
  eng::AppLifecycle::Deliver();
  EXPECT_EQ(game->Status(), Status::GameInProgress);

  // Pause works as a toggle, as the scene tests show with two calls in a row. A focus loss that
  // called it again while paused would resume the game, and two events in a row would hide that
  // for one of them.
  game->Pause();
  Tell(eng::AppEvent::FocusLost);
  Tell(eng::AppEvent::EnteredBackground);  // both come when the window is minimised
  EXPECT_EQ(game->Status(), Status::Paused);
  EXPECT_EQ(eng::Time::Scale(), 0.0f);
}

class GuiLivesTest : public HudPiecesTest {
 protected:
  GuiLivesTest() {
    // The widget is built and wired by hand: its label and progress image go in first, then the
    // GUI manager is pointed at it through uiLives.
    eng::SceneObject* widget = world().CreateObject("Lives", &gui->Object());
    lives = widget->Add<game::UI_Lives>();
    lives->LivesText = world().CreateObject("Count", widget)->Add<eng::TextLabel>();
    lives->ToNextLife = AddImage("ToNextLife", widget);
    gui->uiLives = lives;
  }
  game::UI_Lives* lives = nullptr;
};

TEST_F(GuiLivesTest, TheProgressIsTheShardsOverTheShardsOfALifeAndNoneShowsAFullBar) {
  Frame();
  struct Case {
    int shards;
    float fill;
  };
  // Four shards fill 4/9 of the bar, about 0.44, while none gives a full bar and not an empty one.
  // The bar starts from 0.5 in both cases, so neither passes without a change.
  for (Case c : {Case{4, 4.0f / 9.0f}, Case{0, 1.0f}}) {
    lives->ToNextLife->fillAmount = 0.5f;
    game->SetCurrentLifeShards(c.shards);
    gui->InitializePercent();
    Frames(20);
    EXPECT_FLOAT_EQ(lives->ToNextLife->fillAmount, c.fill) << c.shards << " shards";
  }
}

TEST_F(HudPiecesTest, TheGuiManagerListensToGameStartOnlyWhileEnabled) {
  EXPECT_EQ(game::EventManager::ListenerCount("GameStart"), 1u);
  gui->SetEnabled(false);
  EXPECT_EQ(game::EventManager::ListenerCount("GameStart"), 0u);
  gui->SetEnabled(true);
  // Exactly one again: a listener left behind by disabling, or added twice by enabling, would show
  // up here as 2.
  EXPECT_EQ(game::EventManager::ListenerCount("GameStart"), 1u);
}

// Unlike FaderOn it leaves the image's enabled flag as it was.
TEST_F(HudPiecesTest, FaderToTakesTheFaderToAnyColour) {
  // Until that fade is over, two fades would write the same colour and the values below would
  // depend on their order.
  Frames(70);  // past the level's intro fade on the same image
  for (bool enabled : {true, false}) {
    fader->Object().SetActive(false);
    fader->SetEnabled(enabled);
    fader->color = eng::Color::Black();
    gui->FaderTo(eng::Color(1, 0.5f, 0, 0.8f), 0.5f);
    EXPECT_TRUE(fader->Object().ActiveSelf());
    // A quarter second is half the duration, where the smoothstep is 0.5: the opacity is about 1 -
    // 0.2 · 0.5 = 0.9, strictly between start and target.
    Frames(15);
    EXPECT_EQ(fader->color.r, 1.0f);  // the colour at once, the opacity along the curve
    EXPECT_GT(fader->color.a, 0.8f);
    EXPECT_LT(fader->color.a, 1.0f);
    Frames(20);
    EXPECT_EQ(fader->color, eng::Color(1, 0.5f, 0, 0.8f));
    EXPECT_EQ(fader->Enabled(), enabled);
  }
}

// The older display: one heart per life of the total, the lost ones first,
// each 75 heart widths left of the one before.
TEST_F(HudPiecesTest, TheOlderLivesDisplayRebuildsItsHeartsEmptyOnesFirst) {
  eng::SceneObject* container = world().CreateObject("Hearts", &gui->Object());
  container->Add<eng::RectLayout>()->size = {400, 100};
  // This child stands for an earlier display and must be gone after the rebuild.
  world().CreateObject("Old heart", container);
  gui->HeartsContainer = container;
  game->TotalLives = 3;
  Frame();
  // One life lost out of three leaves two, hence one empty heart followed by two full ones.
  game->LoseLives(1);
  gui->InitializeLivesOld();
  std::vector<eng::SceneObject*> hearts;
  for (size_t i = 0; i < container->ChildCount(); ++i)
    if (!container->Child(i)->Destroyed()) hearts.push_back(container->Child(i));
  ASSERT_EQ(hearts.size(), 3u);
  const char* sprites[] = {"sprites/hud/heart_empty", "sprites/hud/heart_full", "sprites/hud/heart_full"};
  for (size_t i = 0; i < hearts.size(); ++i) {
    auto* image = hearts[i]->Get<eng::UiImage>();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->sprite->Path(), sprites[i]) << "heart " << i;
    const float width = hearts[i]->Get<eng::RectLayout>()->Width();
    // The row starts at half the container's width, 400 / 2 = 200, and runs left. A heart of width
    // 1 would give 200, 125 and 50.
    EXPECT_FLOAT_EQ(hearts[i]->GetTransform().LocalPosition().x, 200 - width * 75 * float(i));
  }
}

}  // namespace
