// What a game over may interrupt the player with, through the shipped scenes
// and the real keys: the rating question only after a good run (a new best
// from the third finished run on), never taking the restart press, and never
// together with an advert at one game over.
#include <gtest/gtest.h>

#include <string>

#include "core/GameManagerCat.h"
#include "core/GameOverInterruption.h"
#include "core/LevelManagerCat.h"
#include "platform/bridges/AdNetwork.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/Settings.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiButton.h"
#include "social/SocialSystem.h"
#include "world/SceneRunFixture.h"

namespace {

class GameOverInterruptionTest : public scrolling_test::SceneRunTest {
 protected:
  GameOverInterruptionTest() : SceneRunTest("Entry") {
    options_.ads.ready = 0.1;  // an advert loaded long before the first game over
    options_.ads.load = 0.1;
    options_.ads.fill = 1;
    WithTrace();
  }
  void Tap(const char* key) {
    eng::Input::PressKey(key);
    Run(1);
    eng::Input::ReleaseKey(key);
    Run(1);
  }
  // A run in the street that ends in a game over, beating the best or not.
  void GameOver(bool newBest) {
    ASSERT_TRUE(session_->GetScenes().LoadNow("Street"));
    Run(240);
    eng::Settings::SetFloat("highscore", newBest ? 0.0f : 1e9f);
    game::GameManagerCat::Instance()->SetLives(1);
    game::LevelManagerCat::Instance()->AllCharactersAreDead();
    Run(1);
  }
  eng::SceneObject* RatePanel() {
    return OrvaneSocial::SocialSystem::Instance()->Object().Find("RatePanel");
  }
  std::string Focused() {
    eng::FocusGroup* top = eng::FocusGroup::Top();
    return top && top->Focused() ? top->Focused()->Name() : "";
  }
  int AdvertsShown() {
    int n = 0;
    for (const auto& r : Trace()) n += r["kind"] == "ad" && r["what"] == "shown";
    return n;
  }
};

TEST_F(GameOverInterruptionTest, TheRatingIsAskedOnlyAfterAGoodRunAndNeverTakesTheRestartPress) {
  Start();  // the entry scene starts the ad network
  for (int i = 0; i < 600 && session_->GetScenes().ActiveName() != "StartScreen"; ++i) Run(1);
  ASSERT_EQ(session_->GetScenes().ActiveName(), "StartScreen");
  Run(2);
  Tap("Return");  // the consent pop-up answered
  ASSERT_NE(OrvaneSocial::SocialSystem::Instance(), nullptr);

  // The first run, a new best: never asked; the game over's advert comes.
  GameOver(true);
  EXPECT_FALSE(RatePanel()->ActiveSelf());
  EXPECT_EQ(Focused(), "PlayAgain");
  Run(90);
  EXPECT_EQ(AdvertsShown(), 1);
  EXPECT_EQ(eng::Settings::GetInt(game::GameOverInterruption::kFinishedRunsKey), 1);
  Run(60);
  Tap("Escape");  // the advert closes
  ASSERT_FALSE(eng::Input::Held());

  // The second, a new best again: not before the third.
  GameOver(true);
  EXPECT_FALSE(RatePanel()->ActiveSelf());

  // The third without a new best: not asked.
  GameOver(false);
  EXPECT_FALSE(RatePanel()->ActiveSelf());

  // The fourth, a new best, with an advert loaded: asked, with nothing
  // focused, and the restart press held from the death and the ones of its
  // first half second go nowhere; the advert waits for another game over.
  eng::AdNetwork::Current()->RequestLoad();
  Run(30);
  ASSERT_TRUE(eng::AdNetwork::Current()->IsLoaded());
  eng::Input::PressKey("Space");
  GameOver(true);
  ASSERT_TRUE(RatePanel()->ActiveInScene());
  EXPECT_EQ(Focused(), "");
  eng::Input::ReleaseKey("Space");
  Run(1);
  // A tap on RATE IT (frames count from the bottom, pointers from the top).
  glm::vec4 r = eng::RectLayout::FrameOf(*RatePanel()->Find("Panel/Positive")).rect;
  const eng::Vec2 positive{r.x + r.z / 2, float(eng::Screen::Height()) - (r.y + r.w / 2)};
  eng::PointerRouter::Get().Down(0, positive);
  Run(1);
  eng::PointerRouter::Get().Up(0, positive);
  Run(1);
  Tap("Return");
  Tap("Right");
  eng::Input::PressGamepad("South");
  Run(1);
  eng::Input::ReleaseGamepad("South");
  Run(20);
  EXPECT_TRUE(RatePanel()->ActiveInScene());
  EXPECT_EQ(Focused(), "");
  Tap("Return");  // past the half second, still nothing to press
  EXPECT_TRUE(RatePanel()->ActiveInScene());
  EXPECT_EQ(eng::Settings::GetInt(OrvaneSocial::SocialSystem::kRatedKey), 0) << "no answer was given";
  EXPECT_EQ(session_->GetScenes().ActiveName(), "Street");
  Run(120);
  EXPECT_EQ(AdvertsShown(), 1) << "one interruption at one game over";

  Tap("Right");  // a move picks the first answer
  EXPECT_EQ(Focused(), "Positive");
  Tap("Escape");  // closed unanswered: the game over's menu has the keys again
  EXPECT_FALSE(RatePanel()->ActiveInScene());
  EXPECT_EQ(Focused(), "PlayAgain");
  EXPECT_EQ(Errors(), "");
}

}  // namespace
