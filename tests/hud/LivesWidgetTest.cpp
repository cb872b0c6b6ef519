// The lives widget: the count animation of a gained life, the plain change of
// a lost one, the progress animation, and how a game scene opens.
#include <algorithm>
#include <string>
#include <vector>

#include "core/CoreTypes.h"
#include "core/GameManagerCat.h"
#include "hud/GUIManagerCat.h"
#include "hud/HudTypes.h"
#include "hud/UI_Lives.h"
#include "kit/KitTypes.h"
#include "platform/animation/AnimationController.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "player/PlayerTypes.h"
#include "support/EngineFixture.h"
#include "world/WorldTypes.h"

namespace {

using game::UI_Lives;

// One reading of the count label, taken after a frame has run. Size, opacity and text are kept
// together so that a test can ask what the text was at the frame where the size peaked.
struct FontSample {
  int size;
  float alpha;
  std::string text;
};

class LivesWidgetTest : public testing_support::EngineTest {
 protected:
  // Builds the widget by hand: a count label and a progress bar below one root, with the
  // references wired before the first frame runs. No lives are shown yet, so a test about the
  // count calls Show first.
  LivesWidgetTest() {
    game::RegisterCoreTypes();
    game::RegisterKitTypes();
    game::RegisterPlayerTypes();
    game::RegisterHudTypes();
    game::RegisterWorldTypes();
    engine.AddSystem(&animation);
    eng::SceneObject* root = world().CreateObject("Lives");
    lives = root->Add<UI_Lives>();
    count = world().CreateObject("Count", root)->Add<eng::TextLabel>();
    // The size 46 and the opacity 1 are the rest values the count must return to after an
    // animation. The three colour channels differ from each other, so a change to any of them
    // shows.
    count->color = eng::Color(1, 0.8f, 0.3f, 1);
    count->fontSize = 46;
    eng::SceneObject* bar = world().CreateObject("ToNextLife", root);
    world().CreateObject("Glow", bar)->Add<eng::UiImage>();
    world().CreateObject("Spark", bar)->Add<eng::UiImage>();
    fill = bar->Add<eng::UiImage>();
    fill->color = eng::Color(1, 0.85f, 0.4f, 1);
    // A quarter is neither 4/9 nor 1, the fills the tests wait for, so the frame of the change can
    // be told from the start.
    fill->fillAmount = 0.25f;
    bar->SetActive(false);  // the controller reads its asset when it becomes active
    controller = bar->Add<eng::AnimationController>();
    controller->controller = "animations/hud_lives_bar";
    bar->SetActive(true);
    lives->LivesText = count;
    lives->ToNextLife = fill;
  }
  // The animation system is a member here while the engine belongs to the base fixture and
  // outlives it. Without this removal the engine would still list a destroyed system.
  ~LivesWidgetTest() override { engine.RemoveSystem(&animation); }

  // Sets the remembered count and the text together, past SetLives, so no animation starts. Both
  // must agree, because a test's next SetLives is judged as a gain or a loss against this number.
  void Show(int shown) {
    lives->prevLives = shown;
    count->SetText(std::to_string(shown));
  }
  // Runs the frame first and reads afterwards, so sample 0 is the state one frame after the call.
  std::vector<FontSample> RecordFont(int frames) {
    std::vector<FontSample> samples;
    for (int i = 0; i < frames; ++i) {
      Frame();
      samples.push_back({count->fontSize, count->color.a, count->Text()});
    }
    return samples;
  }
  bool Celebrating() const { return controller->CurrentState().IsName("NewLife"); }

  eng::AnimationSystem animation;
  UI_Lives* lives = nullptr;
  eng::TextLabel* count = nullptr;
  eng::UiImage* fill = nullptr;
  eng::AnimationController* controller = nullptr;
};

TEST_F(LivesWidgetTest, AGainedLifeSwellsTheCountChangesItAtThePeakAndShrinksBack) {
  Show(3);
  Frame();
  lives->SetLives(4);
  EXPECT_EQ(count->Text(), "3");
  std::vector<FontSample> samples = RecordFont(40);

  // The first sample with the new text splits the recording into the swell before it and the
  // shrink after it. The assertion below guards the later uses of this iterator.
  auto firstFour = std::find_if(samples.begin(), samples.end(), [](const FontSample& s) { return s.text == "4"; });
  ASSERT_NE(firstFour, samples.end());
  // Before the change the text only swells and fades; the change comes at the peak.
  for (auto it = samples.begin(); it != firstFour; ++it) EXPECT_EQ(it->text, "3");
  auto peak = std::max_element(samples.begin(), samples.end(),
                               [](const FontSample& a, const FontSample& b) { return a.size < b.size; });
  EXPECT_EQ(peak->size, 100);
  EXPECT_NEAR(peak->alpha, 0.2f, 1e-5f);
  // The index counts frames. At 60 frames a second 0.2 s is 12 frames, and the tolerance of two
  // frames accepts about 10 to 14.
  const float swellSeconds = float(firstFour - samples.begin()) * kDt;
  EXPECT_NEAR(swellSeconds, 0.2f, 2 * kDt);

  // The search starts at the change, since the label may also be at its rest size before the swell
  // begins. Swell and shrink take about 24 of the 40 frames, so the last sample also shows that
  // the label stays at rest.
  auto rest = std::find_if(firstFour, samples.end(), [](const FontSample& s) { return s.size == 46 && s.alpha == 1; });
  ASSERT_NE(rest, samples.end());
  EXPECT_NEAR(float(rest - firstFour) * kDt, 0.2f, 2 * kDt);
  EXPECT_EQ(samples.back().size, 46);
  EXPECT_EQ(samples.back().alpha, 1.0f);
  EXPECT_EQ(samples.back().text, "4");
  EXPECT_EQ(count->color.r, 1.0f);  // only the opacity moves
  EXPECT_EQ(count->color.g, 0.8f);
  EXPECT_EQ(count->color.b, 0.3f);
  EXPECT_EQ(lives->prevLives, 4);
}

TEST_F(LivesWidgetTest, AGainedLifeFiresNewLifeOnTheProgressBar) {
  Show(3);
  Frame();
  EXPECT_FALSE(Celebrating());
  lives->SetLives(4);
  Frame();
  EXPECT_TRUE(Celebrating());
  Frames(60);
  EXPECT_FALSE(Celebrating());  // the celebration plays once
}

TEST_F(LivesWidgetTest, ALostLifeOrTheSameCountChangesTheTextAtOnceWithoutAnimation) {
  struct Case {
    int shown, next;
  };
  // Both cases use the same widget. Show puts the count back to 3 after the first case has left it
  // at 2.
  for (Case c : {Case{3, 2}, Case{3, 3}}) {
    Show(c.shown);
    Frame();
    lives->SetLives(c.next);
    // No frame runs between SetLives and this check, so the text has to change inside the call.
    EXPECT_EQ(count->Text(), std::to_string(c.next)) << c.shown << " -> " << c.next;
    std::vector<FontSample> samples = RecordFont(20);
    for (const FontSample& s : samples) {
      EXPECT_EQ(s.size, 46);
      EXPECT_EQ(s.alpha, 1.0f);
    }
    EXPECT_FALSE(Celebrating());
    EXPECT_EQ(lives->prevLives, c.next);
  }
}

TEST_F(LivesWidgetTest, ProgressDimsThenFillsThenBrightens) {
  Frame();
  lives->SetPercent(4.0f / 9.0f);
  std::vector<float> alphas, fills;
  for (int i = 0; i < 20; ++i) {
    Frame();
    alphas.push_back(fill->color.a);
    fills.push_back(fill->fillAmount);
  }
  // Exact comparison works because the fill is expected to jump to the very value passed in. If it
  // crept there in steps, the check on the earlier frames would fail.
  const size_t changed = size_t(std::find(fills.begin(), fills.end(), 4.0f / 9.0f) - fills.begin());
  ASSERT_LT(changed, fills.size());
  // 0.1 s is 6 frames, so the change may come at about index 4 to 8.
  EXPECT_NEAR(float(changed) * kDt, 0.1f, 2 * kDt);
  for (size_t i = 0; i < changed; ++i) EXPECT_EQ(fills[i], 0.25f) << "frame " << i;
  EXPECT_NEAR(*std::min_element(alphas.begin(), alphas.end()), 0.2f, 1e-5f);
  EXPECT_LE(alphas[changed], alphas[0]);  // dimmed when the fill changes
  EXPECT_EQ(alphas.back(), 1.0f);
  EXPECT_EQ(fill->color.r, 1.0f);
  EXPECT_EQ(fill->color.g, 0.85f);
}

TEST_F(LivesWidgetTest, NoShardsRightAfterALifeShowTheBarFull) {
  Frame();
  // A fraction of 0 has to end as a fill of 1. The bar starts at 0.25, so a full bar cannot be
  // left over from the setup.
  lives->SetPercent(0);
  Frames(30);
  EXPECT_EQ(fill->fillAmount, 1.0f);
  EXPECT_EQ(fill->color.a, 1.0f);
}

// The game state's first frame redraws the lives twice: before and after
// setting the starting lives.
TEST_F(LivesWidgetTest, AGameSceneOpensWithOneCelebrationAndACountUpToTheStartingLives) {
  Show(0);
  // Emptied so that the "0" expected after the first frame can only come from a redraw by the game
  // state, not from Show.
  count->SetText("");
  eng::SceneObject* hud = world().CreateObject("GUI");
  auto* gui = hud->Add<game::GUIManagerCat>();
  gui->PauseScreen = world().CreateObject("PauseScreen", hud);
  gui->GameOverScreen = world().CreateObject("GameOverScreen", hud);
  gui->uiLives = lives;
  auto* state = world().CreateObject("GameManager")->Add<game::GameManagerCat>();
  state->TotalLives = 3;
  Frame();
  // The count-up to 3 has not reached its peak yet, so the label still reads 0.
  EXPECT_EQ(count->Text(), "0");
  Frame();
  EXPECT_TRUE(Celebrating());
  std::vector<FontSample> samples = RecordFont(40);
  // A gain of three lives peaks at the same size as a gain of one.
  EXPECT_EQ(std::max_element(samples.begin(), samples.end(),
                             [](const FontSample& a, const FontSample& b) { return a.size < b.size; })
                ->size,
            100);
  EXPECT_EQ(count->Text(), "3");
  EXPECT_EQ(count->fontSize, 46);
  EXPECT_EQ(lives->prevLives, 3);
}

}  // namespace
