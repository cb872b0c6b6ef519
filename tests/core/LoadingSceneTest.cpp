// The loading scene between two scenes: the bar towards the background load's
// progress, the complete state, the exit fade, and only then the target.
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "core/CoreTypes.h"
#include "core/LoadingSceneManager.h"
#include "hud/GUIManagerCat.h"
#include "hud/HudTypes.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTypes.h"
#include "player/PlayerTypes.h"
#include "support/EngineFixture.h"
#include "world/WorldTypes.h"

namespace {

using game::LoadingSceneManager;

struct Look {
  std::string scene;
  float fill = 0, fader = 0, bar = 0, animation = 0, complete = 0;
  bool completeShown = false;
  std::string text;
};

class LoadingSceneTest : public testing_support::EngineTest {
 protected:
  LoadingSceneTest() {
    app::RegisterAllTypes();  // the street holds the cat and its spawners too
    engine.AddSystem(&scenes);
    scenes.SetSceneList({"scenes/Street", "scenes/LoadingScreen"});
  }
  ~LoadingSceneTest() override { eng::Scenes::SetBackgroundPriority(eng::LoadPriority::Normal); }

  Look LookNow() const {
    Look look;
    look.scene = eng::Scenes::ActiveName();
    LoadingSceneManager* loader = eng::FindComponent<LoadingSceneManager>();
    if (!loader) return look;
    look.fill = loader->LoadingProgressBar->Object().Get<eng::UiImage>()->fillAmount;
    look.fader = game::GUIManagerCat::Instance()->Fader->color.a;
    look.bar = loader->LoadingProgressBar->alpha;
    look.animation = loader->LoadingAnimation->alpha;
    look.complete = loader->LoadingCompleteAnimation->alpha;
    look.completeShown = loader->LoadingCompleteAnimation->Object().ActiveSelf();
    look.text = loader->LoadingText->Text();
    return look;
  }
  // The looks of every frame spent in the loading scene.
  std::vector<Look> RunThroughTheLoadingScene() {
    std::vector<Look> looks;
    for (int i = 0; i < 400; ++i) {
      Frame();
      Look look = LookNow();
      if (look.scene != "LoadingScreen") break;
      looks.push_back(look);
    }
    return looks;
  }

  eng::SceneManager scenes{world()};
};

TEST_F(LoadingSceneTest, AFastLoadFillsTheBarInHalfASecondAndTheTargetComesOnlyAfterTheExitFade) {
  LoadingSceneManager::LoadScene("Street");
  Frame();
  ASSERT_EQ(eng::Scenes::ActiveName(), "LoadingScreen");
  std::vector<Look> looks = RunThroughTheLoadingScene();
  ASSERT_FALSE(looks.empty());
  EXPECT_EQ(eng::Scenes::ActiveName(), "Street");

  EXPECT_EQ(looks.front().fader, 1.0f);  // the entry fade starts from black
  EXPECT_EQ(looks.front().text, "LOADING");
  size_t full = looks.size();
  for (size_t i = 1; i < looks.size(); ++i) {
    EXPECT_LE(looks[i].fill - looks[i - 1].fill, 2 * kDt + 1e-5f) << "frame " << i;
    EXPECT_LE(looks[i].fill, 1.0f);
    if (full == looks.size() && looks[i].fill == 1.0f) full = i;
  }
  ASSERT_LT(full, looks.size());
  EXPECT_NEAR(float(full) * kDt, 0.5f, 2 * kDt);
  EXPECT_LT(looks[12].fader, 0.01f);  // faded in after 0.2 s
  EXPECT_FALSE(looks[full - 1].completeShown);
  EXPECT_TRUE(looks[full].completeShown);  // the same frame the bar is full

  // Then the complete state for the delay, and the fade to black, before the switch.
  const float afterFull = float(looks.size() - full) * kDt;
  EXPECT_GE(afterFull, 0.5f + 0.2f);
  EXPECT_LE(afterFull, 0.5f + 0.2f + 4 * kDt);
  const Look& last = looks.back();
  EXPECT_GT(last.fader, 0.95f);  // black, give or take the last step of the fade
  EXPECT_TRUE(last.completeShown);
  EXPECT_EQ(last.complete, 1.0f);
  EXPECT_EQ(last.bar, 0.0f);
  EXPECT_EQ(last.animation, 0.0f);
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
}

TEST_F(LoadingSceneTest, TheBarMovesAtItsSpeedAtMostAndStopsExactlyOnItsTarget) {
  LoadingSceneManager::LoadScene("Street");
  Frame();
  LoadingSceneManager* loader = eng::FindComponent<LoadingSceneManager>();
  ASSERT_NE(loader, nullptr);
  loader->ProgressBarSpeed = 0.5f;
  std::vector<Look> looks = RunThroughTheLoadingScene();
  size_t full = 0;
  while (full < looks.size() && looks[full].fill < 1) ++full;
  ASSERT_LT(full, looks.size());
  EXPECT_NEAR(float(full) * kDt, 2.0f, 3 * kDt);  // a slower bar holds the load back
  EXPECT_EQ(looks[full].fill, 1.0f);
  EXPECT_EQ(eng::Scenes::ActiveName(), "Street");
}

}  // namespace
