// A new cat's immunity: the layer contacts, the blinking and the countdown label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/PlayerFixture.h"

namespace player_test {
namespace {

using CatImmunityTest = PlayerTest;

TEST_F(CatImmunityTest, EnemiesPassAndHelpersTouchOnlyWhileImmune) {
  // The helpers' contacts are switched off by hand first, so finding them on after one frame shows
  // that the immunity turned them on.
  eng::Physics::IgnoreLayerContacts(eng::Layers::NameToLayer("Player"), eng::Layers::NameToLayer("Helpers"), true);
  Frame();
  ASSERT_NE(Cat(), nullptr);
  EXPECT_TRUE(LayersIgnored("Player", "Enemy"));
  EXPECT_FALSE(LayersIgnored("Player", "Helpers"));
  EXPECT_TRUE(countdownText->Enabled());

  // The immunity lasts 3.5 seconds. The check at about 3.4 falls just before its end and the one
  // at about 3.6 just after it.
  Frames(int(3.4f / kDt));
  EXPECT_TRUE(LayersIgnored("Player", "Enemy"));
  Frames(int(0.2f / kDt));
  EXPECT_FALSE(LayersIgnored("Player", "Enemy"));
  EXPECT_TRUE(LayersIgnored("Player", "Helpers"));
  EXPECT_FALSE(countdownText->Enabled());
}

TEST_F(CatImmunityTest, TheLabelCountsFourThreeTwoOne) {
  std::vector<std::pair<std::string, int>> shown;  // each text and how many frames it stayed
  Frame();
  for (int n = 0; n < int(3.5f / kDt) - 1; ++n) {
    Frame();
    const std::string& text = countdownText->Text();
    if (shown.empty() || shown.back().first != text) shown.push_back({text, 0});
    ++shown.back().second;
  }
  ASSERT_EQ(shown.size(), 4u);
  const char* expected[] = {"4", "3", "2", "1"};
  // The label is the time left plus one, rounded, so it starts at 4.5 and falls to 1. It reads 4
  // down to 3.5, 3 down to 2.5 and 2 down to 1.5, each a second of 60 frames, and 1 for the last
  // half second, which is 30.
  const int seconds[] = {60, 60, 60, 30};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(shown[i].first, expected[i]);
    EXPECT_NEAR(shown[i].second, seconds[i], 2) << "frames showing " << expected[i];
  }
}

// With time standing still from the first frame the label shows the whole
// immunity plus one, rounded half to even.
TEST_F(CatImmunityTest, HalvesRoundToTheEvenNeighbour) {
  struct Case {
    float immunity;
    const char* label;
  };
  eng::Time::SetScale(0);
  game->TimeScale = 0;
  // The sums are 4.5, 2.5, 3.5, 1.5 and 3.2. Rounding halves up would give 5 and 3 for the first
  // two, where the even neighbours are 4 and 2.
  for (Case c : {Case{3.5f, "4"}, Case{1.5f, "2"}, Case{2.5f, "4"}, Case{0.5f, "2"}, Case{2.2f, "3"}}) {
    catTemplateCharacter->StartImmunityDuration = c.immunity;
    // On the first pass there is no cat yet and the frame below brings it. Later passes need a new
    // cat, because the template's duration only reaches cats made after it was changed.
    if (Cat()) {
      eng::Destroy(&Cat()->Object());
      level->InstantiateCharacters();
    }
    Frame();
    EXPECT_EQ(countdownText->Text(), c.label) << "immunity " << c.immunity;
  }
}

TEST_F(CatImmunityTest, TheCatWritesTheLabelWheneverItsObjectIsActive) {
  level->StartCountdown = 3;
  Frames(int(1.5f / kDt));
  EXPECT_EQ(countdownText->Text(), "3") << "the cat's 3.5 - 1.5 + 1, over the start countdown's 2";
  Frames(int(4.6f / kDt));
  EXPECT_FALSE(countdownText->Enabled());
  EXPECT_EQ(countdownText->Text(), "-2") << "written on after the immunity: 3.5 - 6.1 + 1 rounds to -2";

  countdownText->Object().SetActive(false);
  // Hiding the label's object stops the countdown itself, not just the writing: the time left is
  // the same after 30 more frames.
  const float left = Cat()->CurrentImmunityDuration();
  Frames(30);
  EXPECT_EQ(countdownText->Text(), "-2");
  EXPECT_FLOAT_EQ(Cat()->CurrentImmunityDuration(), left);
}

TEST_F(CatImmunityTest, TheCatBlinksForItsImmunityAndEndsInItsOwnColour) {
  Frame();
  auto* renderer = Cat()->Cat->Get<eng::SpriteRenderer>();
  int halfTransparentFrames = 0, frames = 0;
  for (; frames < int(3.4f / kDt); ++frames) {
    Frame();
    halfTransparentFrames += renderer->materialColor.a == 0.5f;
  }
  EXPECT_NEAR(float(halfTransparentFrames) / float(frames), 0.5f, 0.1f);
  // Now about 3.8 seconds in, past the 3.5 of the immunity, so the blinking must have ended on the
  // full colour and not on a half transparent frame.
  Frames(int(0.4f / kDt));
  EXPECT_EQ(renderer->materialColor, eng::Color::White());
}

}  // namespace
}  // namespace player_test
