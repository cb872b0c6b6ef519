#include "game/GameTypes.h"

#include "game/HudTypes.h"
#include "game/PlayerTypes.h"
#include "game/RunCoreTypes.h"
#include "services/ServicesTypes.h"

namespace game {

// Bases first: the run core registers PlayableCharacter and GUIManagerCat,
// which the player and HUD types derive from or extend.
void RegisterGameTypes() {
  RegisterRunCoreTypes();
  RegisterHudTypes();
  RegisterPlayerTypes();
  RegisterServicesTypes();
}

}  // namespace game
