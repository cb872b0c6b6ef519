// A continue on the shipped street: the killer stands where the cat died, so
// the new cat's immunity must outlast the restart countdown.
#include <gtest/gtest.h>

#include "core/GameManagerCat.h"
#include "core/LevelManagerCat.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Layers.h"
#include "player/CatCharacter.h"
#include "world/SceneRunFixture.h"

namespace hazards_test {
namespace {

// Drives the shipped Street scene through a death and a continue, then checks the immunity twice:
// by the cat's remaining duration and by whether the Player and Enemy layers ignore contacts.
// Cat() looks in the level manager's list at each call, so after the continue it gives the cat
// that is then in front, or null when the list is empty or its first entry is no CatCharacter.
class StreetContinueTest : public scrolling_test::SceneRunTest {
 protected:
  StreetContinueTest() : SceneRunTest("Street") {}
  static game::CatCharacter* Cat() {
    const auto& cats = game::LevelManagerCat::Instance()->CurrentPlayableCharacters;
    return cats.empty() ? nullptr : dynamic_cast<game::CatCharacter*>(cats.front().Get());
  }
  static game::GameStatus Now() { return game::GameManagerCat::Instance()->Status(); }
};

TEST_F(StreetContinueTest, TheContinuedCatStaysImmuneASecondIntoTheRun) {
  using Status = game::GameStatus;
  Start();
  ASSERT_FALSE(HasFailure());
  int frames = 0;
  // The cap of 600 frames turns a countdown that never ends into a failed check instead of a hang.
  for (; Now() != Status::GameInProgress && frames < 600; ++frames) Run(1);
  ASSERT_NE(Cat(), nullptr);
  game::LevelManagerCat::Instance()->KillCharacter(Cat());
  Run(10);
  ASSERT_EQ(Now(), Status::LifeLost);
  eng::Input::Press("MainAction");
  Run(1);
  eng::Input::Release("MainAction");
  ASSERT_NE(Cat(), nullptr) << "continued";
  frames = 0;
  for (; Now() != Status::GameInProgress && frames < 600; ++frames) Run(1);
  ASSERT_EQ(Now(), Status::GameInProgress);
  EXPECT_GT(frames * kDt, 3) << "the countdown ran";
  EXPECT_NEAR(Cat()->CurrentImmunityDuration(), 1, 0.1f) << "a second of immunity left as the run starts";
  EXPECT_TRUE(eng::Physics::LayerContactsIgnored(eng::Layers::NameToLayer("Player"), eng::Layers::NameToLayer("Enemy")));
  // These frames have to cover the second of immunity still left, including the 0.1 s tolerance
  // allowed above.
  Run(90);
  EXPECT_FALSE(eng::Physics::LayerContactsIgnored(eng::Layers::NameToLayer("Player"), eng::Layers::NameToLayer("Enemy")))
      << "and then the hazards count again";
  EXPECT_TRUE(Errors().empty()) << Errors();
}

}  // namespace
}  // namespace hazards_test
