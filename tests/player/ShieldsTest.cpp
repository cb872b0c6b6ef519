// The shield display: switching with the idle phase carried over, clamping,
// impacts with one sound each, and the cat's shield actions.
#include <gtest/gtest.h>

#include "player/PlayerFixture.h"

namespace player_test {
namespace {

// Drives the cat's shield display through button taps and through direct calls, then checks which
// shield object is active, which animation state it is in and how many impact sounds were played.
// Display() and ShieldAt() return references to the live component on the cat, so a test's calls
// change the same objects the running game uses. Impact results are read after a Frame(), because
// PlayShieldImpact() only sets a bool and the state follows in the next frame.
class ShieldsTest : public PlayerTest {
 protected:
  game::ShieldsVisual& Display() { return *Cat()->shieldsVisual; }
  eng::AnimationController& ShieldAt(int i) { return *Display().Shields[size_t(i)]; }
  int ActiveShieldObjects() {
    int n = 0;
    for (auto& shield : Display().Shields) n += shield->Object().ActiveSelf();
    return n;
  }
  // The press and the release get a frame each, so a later Tap() of the same button is a new press
  // and not a held one.
  void Tap(const char* button) {
    Press(button);
    Frame();
    Release(button);
    Frame();
  }
};

TEST_F(ShieldsTest, TheShieldActionsSelectRainDogAndAlien) {
  Frames(2);
  struct Case {
    const char* button;
    game::ShieldType shield;
  };
  // Left comes only after Right, since Rain is in use at the start and choosing it first would
  // show no switch. The second Right then reaches Alien from Rain, where the first reached it from
  // Dog.
  for (Case c : {Case{"Up", game::ShieldType::Dog}, Case{"Right", game::ShieldType::Alien},
                 Case{"Left", game::ShieldType::Rain}, Case{"Right", game::ShieldType::Alien}}) {
    Tap(c.button);
    EXPECT_EQ(Cat()->ActiveShield(), c.shield) << c.button;
    EXPECT_EQ(Display().activeIndex(), int(c.shield)) << c.button;
    EXPECT_TRUE(ShieldAt(int(c.shield)).Object().ActiveSelf()) << c.button;
    EXPECT_EQ(ActiveShieldObjects(), 1) << c.button;
  }
}

TEST_F(ShieldsTest, TheNewShieldContinuesTheIdlePhase) {
  Frames(1 + int(0.4f / kDt));
  const float phase = ShieldAt(0).CurrentState().normalizedTime;
  // The phase must stand clear of zero, or a shield that restarted from the beginning would pass
  // the check below as well.
  ASSERT_GT(phase, 0.3f);
  Display().SwitchShields(1);
  EXPECT_FALSE(ShieldAt(0).Object().ActiveSelf());
  Frame();
  EXPECT_TRUE(ShieldAt(1).CurrentState().IsName("shield_idle"));
  EXPECT_NEAR(ShieldAt(1).CurrentState().normalizedTime, phase + kDt, 2 * kDt);

  // Far past its first loop the idle time wraps into the clip.
  Frames(int(6.2f / kDt));
  const float late = ShieldAt(1).CurrentState().normalizedTime;
  ASSERT_GT(late, 6);
  Display().SwitchShields(2);
  Frame();
  const float wrapped = ShieldAt(2).CurrentState().normalizedTime;
  // Only the fractions are compared, as the new shield need not repeat the whole loops: 6.6 on the
  // old one may go on as 0.6. The fraction must not lie close to 1 here, because one more frame
  // would carry it over to 0.
  EXPECT_NEAR(wrapped - float(int(wrapped)), late - float(int(late)) + kDt, 2 * kDt);
}

TEST_F(ShieldsTest, IndicesAreClampedAndTheActiveOneChangesNothing) {
  Frames(1 + int(0.3f / kDt));
  Display().SwitchShields(0);  // already active: not restarted
  Frame();
  EXPECT_GT(ShieldAt(0).CurrentState().normalizedTime, 0.3f);

  Display().SwitchShields(7);
  EXPECT_EQ(Display().activeIndex(), 2);
  EXPECT_TRUE(ShieldAt(2).Object().ActiveSelf());
  Display().SwitchShields(-3);
  EXPECT_EQ(Display().activeIndex(), 0);
  EXPECT_EQ(ActiveShieldObjects(), 1);

  // A value that clamps onto the active shield restarts it at its own phase.
  Display().SwitchShields(2);
  Frames(int(0.5f / kDt));
  const float phase = ShieldAt(2).CurrentState().normalizedTime;
  // Unlike the earlier SwitchShields(0), 9 is not equal to the active index before clamping, so
  // the call is carried out. It ends at 2, where the shield to hide and the shield to show are one
  // object, which must be left active.
  Display().SwitchShields(9);
  EXPECT_TRUE(ShieldAt(2).Object().ActiveSelf());
  Frame();
  EXPECT_NEAR(ShieldAt(2).CurrentState().normalizedTime, phase + kDt, 2 * kDt);
}

TEST_F(ShieldsTest, ChoosingTheShieldInUseLeavesTheDisplayAlone) {
  Frames(1 + int(0.3f / kDt));
  Tap("Left");
  EXPECT_EQ(Cat()->ActiveShield(), game::ShieldType::Rain);
  EXPECT_GT(ShieldAt(0).CurrentState().normalizedTime, 0.3f);
}

TEST_F(ShieldsTest, OneImpactPlaysOneSoundAndAStopWhileIdleKeepsTheBool) {
  Frames(2);
  Display().PlayShieldImpact();
  Display().StopShieldImpact();  // still idle: the impact has not begun
  // The stop is ignored while the state is still idle, so even a touch that ends within the frame
  // shows its impact.
  EXPECT_TRUE(ShieldAt(0).GetBool("shield_impact"));
  Frame();
  ASSERT_TRUE(ShieldAt(0).CurrentState().IsName("shield_impact"));
  for (int n = 0; n < 5; ++n) {  // the hazard touches on every physics step
    Display().PlayShieldImpact();
    Frame();
  }
  // Six calls were made, one before the impact state and five during it.
  EXPECT_EQ(PlaysOf("audio/test_impact"), 1);
  Display().StopShieldImpact();
  EXPECT_FALSE(ShieldAt(0).GetBool("shield_impact"));
  Frame();
  EXPECT_TRUE(ShieldAt(0).CurrentState().IsName("shield_idle"));
}

TEST_F(ShieldsTest, ASwitchDuringAnImpactShowsTheNewShieldIdle) {
  Frames(2);
  Display().PlayShieldImpact();
  Frame();
  ASSERT_TRUE(ShieldAt(0).CurrentState().IsName("shield_impact"));
  Display().SwitchShields(1);
  Frame();
  EXPECT_TRUE(ShieldAt(1).CurrentState().IsName("shield_idle"));
}

// Neither an empty list nor a stored index outside it reads out of bounds.
TEST_F(ShieldsTest, AnEmptyListOrAStoredIndexOutsideItDoesNothing) {
  Frames(2);
  eng::SceneObject* holder = world().CreateObject("Empty display");
  auto* empty = holder->Add<game::ShieldsVisual>();
  empty->SwitchShields(1);
  empty->PlayShieldImpact();
  empty->StopShieldImpact();
  // With no shields there is no last index to clamp to; size minus one would give -1.
  EXPECT_EQ(empty->activeIndex(), 0);

  // Writing the field directly goes round the clamping in SwitchShields(), which would have stored
  // 2.
  Display().m_activeIndex = 5;
  Display().PlayShieldImpact();
  EXPECT_FALSE(ShieldAt(0).GetBool("shield_impact"));
  Display().SwitchShields(1);
  EXPECT_EQ(Display().activeIndex(), 1);
  EXPECT_TRUE(ShieldAt(1).Object().ActiveSelf());
  EXPECT_TRUE(ShieldAt(0).Object().ActiveSelf()) << "the stored index named no shield to put away";
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
}

}  // namespace
}  // namespace player_test
