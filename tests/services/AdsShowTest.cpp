// Showing the advert: what ShowAd does in each state, and a button on screen
// that shows it, with the test advert taking the close tap and the keys.
#include <gtest/gtest.h>

#include "core/GameManagerCat.h"
#include "hud/GUIManagerCat.h"
#include "platform/bridges/desktop/TestAdvertScreen.h"
#include "platform/device/AppLifecycle.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "services/AdsSession.h"
#include "services/AdsShow.h"

namespace {

using testing_support::AdsSessionTest;

eng::TestAdvertScreen* Advert() { return eng::FindComponent<eng::TestAdvertScreen>(); }

TEST_F(AdsSessionTest, ShowAdShowsOnlyALoadedAdvertOnce) {
  StartSession({.ready = 1, .load = 3});
  Frame();
  game::AdsShow* show = eng::CreateObject("Shower")->Add<game::AdsShow>();
  show->ShowAd();  // before ready
  RunUntil(2.0);
  ASSERT_TRUE(Ads().Initialized());
  show->ShowAd();  // ready, nothing loaded: nothing shown, nothing asked
  Frame();
  EXPECT_EQ(ads.What(), std::vector<std::string>{"ready"});
  RunUntil(6.1);
  ASSERT_TRUE(Ads().IsLoaded());
  show->ShowAd();
  show->ShowAd();  // twice in a frame
  Frame();
  show->ShowAd();  // while it shows
  Frame();
  const std::vector<std::string> expected = {"ready", "request", "loaded", "shown"};
  EXPECT_EQ(ads.What(), expected);
  std::vector<eng::TestAdvertScreen*> screens;
  eng::World::Current().FindComponents(screens);
  EXPECT_EQ(screens.size(), 1u);
  EXPECT_FALSE(Ads().IsLoaded());  // used up
}

// A button in the top right, under the advert's close button.
struct FixtureButton {
  game::AdsShow* show = nullptr;
  int clicks = 0;
};

void MakeButton(FixtureButton& fixture) {
  eng::SceneObject* root = eng::CreateObject("FixtureCanvas");
  root->Add<eng::Canvas>();
  auto* full = root->Add<eng::RectLayout>();
  full->anchorMin = {0, 0};
  full->anchorMax = {1, 1};
  full->size = {0, 0};
  eng::SceneObject* o = eng::CreateObject("ShowAdButton", root);
  auto* rect = o->Add<eng::RectLayout>();
  rect->anchorMin = rect->anchorMax = rect->pivot = {1, 1};
  rect->size = {128, 128};
  rect->position = {-32, -32};
  o->Add<eng::UiImage>();
  fixture.show = o->Add<game::AdsShow>();
  eng::Ref<game::AdsShow> show = fixture.show;
  o->Add<eng::UiButton>()->AddClickListener([show, &fixture] {
    ++fixture.clicks;
    show->ShowAd();
  });
}

// The close button's centre on a 1280x720 screen (the canvas scales 1920x1080 by 2/3).
const eng::Vec2 kTopRight{1280 - 64, 64};

void Tap(AdsSessionTest&, eng::Vec2 at, const std::function<void()>& frame) {
  eng::PointerRouter::Get().Down(0, at);
  frame();
  eng::PointerRouter::Get().Up(0, at);
  frame();
}

TEST_F(AdsSessionTest, AButtonShowsTheAdvertWhichTakesTheCloseTapAndTheKeys) {
  StartSession({.ready = 1, .load = 3});
  Frame();
  FixtureButton button;
  MakeButton(button);
  RunUntil(8.0);
  auto frame = [this] { Frame(); };

  Tap(*this, kTopRight, frame);
  ASSERT_EQ(button.clicks, 1);
  ASSERT_NE(Advert(), nullptr);
  EXPECT_FALSE(eng::AppLifecycle::HasFocus());
  EXPECT_TRUE(eng::Input::Held());

  // Under the advert: the close is not live yet, and a key reaches no button.
  Tap(*this, kTopRight, frame);
  eng::Input::PressKey("Return");
  Frame();
  EXPECT_FALSE(eng::Input::ButtonDown("MainAction"));
  eng::Input::ReleaseKey("Return");
  Frame();
  EXPECT_NE(Advert(), nullptr);
  EXPECT_EQ(button.clicks, 1);
  EXPECT_LT(Advert()->closeGroup->alpha, 1.0f);

  RunUntil(9.2);
  EXPECT_TRUE(Advert()->CloseLive());
  EXPECT_FLOAT_EQ(Advert()->closeGroup->alpha, 1.0f);
  Tap(*this, kTopRight, frame);
  EXPECT_EQ(Advert(), nullptr);
  EXPECT_EQ(button.clicks, 1);  // the closing tap never reached the button below
  EXPECT_FALSE(eng::Input::Held());
  EXPECT_TRUE(eng::AppLifecycle::HasFocus());
  Frame();

  const std::vector<std::string> shown = {"ready", "request", "loaded", "shown", "closed"};
  EXPECT_EQ(ads.What(), shown);
  EXPECT_TRUE(log.Contains("app: focus lost"));
  EXPECT_TRUE(log.Contains("app: focus gained"));

  // The advert was used up: the next check asks for one.
  RunUntil(153.05);
  EXPECT_EQ(LogCount(kNotLoaded), 2);
  EXPECT_EQ(LogCount(kLoaded), 0);
  ASSERT_EQ(ads.records.size(), 6u);
  EXPECT_EQ(ads.records[5].what, "request");
  EXPECT_NEAR(ads.records[5].time, 153.0, 0.05);
}

TEST_F(AdsSessionTest, EscapeClosesTheAdvertOnceTheCloseIsLiveAndTheGameNeverSeesIt) {
  StartSession({.ready = 0.5, .load = 0.5});
  RunUntil(3.5);
  ASSERT_TRUE(Ads().IsLoaded());
  Ads().Show();
  Frame();
  eng::Input::PressKey("Escape");
  Frame();
  EXPECT_NE(Advert(), nullptr);  // not live yet
  eng::Input::ReleaseKey("Escape");
  RunUntil(4.7);
  eng::Input::PressKey("Escape");
  Frame();
  EXPECT_EQ(Advert(), nullptr);
  EXPECT_FALSE(eng::Input::ButtonDown("Pause"));
  eng::Input::ReleaseKey("Escape");
  Frame();
  EXPECT_FALSE(eng::Input::ButtonUp("Pause"));  // its release stays the advert's too
  EXPECT_EQ(ads.What().back(), "closed");
}

TEST_F(AdsSessionTest, TheGameOverScreenShowsTheLoadedAdvertASecondAfterItAppears) {
  StartSession({.ready = 0.2, .load = 0.3}, {"scenes/Entry", "scenes/Street"});
  RunUntil(8.0);  // past the start countdown: the run is on
  ASSERT_TRUE(Ads().IsLoaded());
  EXPECT_EQ(Advert(), nullptr);  // no advert during the run
  const double shownAt = eng::Time::Now();
  game::GameManagerCat::Instance()->SetStatus(game::GameStatus::GameOver);
  game::GUIManagerCat::Instance()->SetGameOverScreen(true);
  RunUntil(shownAt + 0.95);
  EXPECT_EQ(Advert(), nullptr);
  RunUntil(shownAt + 1.05);
  EXPECT_NE(Advert(), nullptr);
  Frame();
  EXPECT_EQ(ads.What().back(), "shown");
  EXPECT_FLOAT_EQ(eng::Time::Scale(), 1.0f);  // a game over is no run to pause
}

}  // namespace
