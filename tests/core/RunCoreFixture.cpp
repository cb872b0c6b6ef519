/*
 * Holds the test hazard's contact handling and the type registration that fixtures run before they
 * create any component. A hazard's contact goes through the level manager, as a kill in the game
 * would.
 */
#include "core/RunCoreFixture.h"

#include "core/CoreTypes.h"
#include "hud/HudTypes.h"
#include "kit/KitTypes.h"
#include "platform/physics/Collider.h"
#include "player/PlayerTypes.h"

namespace run_core_test {

// Runs on each contact step, so `hits` can exceed the number of deaths. The character is looked up
// through the parents, since the collider may sit on a child object.
void TestHazard::Hit(eng::Collider& other) {
  if (!other.Object().CompareTag("Player")) return;
  ++hits;
  if (auto* character = other.Object().GetInParent<game::PlayableCharacter>())
    game::LevelManagerCat::Instance()->KillCharacter(character);
}

void RegisterTestTypes() {
  game::RegisterCoreTypes();
  game::RegisterKitTypes();
  game::RegisterPlayerTypes();
  game::RegisterHudTypes();
  eng::TypeRegistry::Get().Add<TestCharacter, game::PlayableCharacter>("TestCharacter", [](auto& type) {
    type.Field("destroyDelay", &TestCharacter::destroyDelay);
  });
  eng::TypeRegistry::Get().Add<TestHazard>("TestHazard", [](auto& type) {
    type.Field("speed", &TestHazard::speed).Field("startDelay", &TestHazard::startDelay);
  });
}

}  // namespace run_core_test
