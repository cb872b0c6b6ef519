#include "game/GameTypes.h"

#include "game/HudTypes.h"
#include "game/PlayerTypes.h"
#include "game/RunCoreTypes.h"
#include "hazards/HazardsTypes.h"
#include "world/WorldTypes.h"

namespace game {

// Bases first: the run core registers PlayableCharacter and GUIManagerCat,
// which the player, HUD and world types derive from or extend.
void RegisterGameTypes() {
  RegisterRunCoreTypes();
  RegisterHudTypes();
  RegisterPlayerTypes();
  RegisterWorldTypes();
  RegisterHazardsTypes();
}

}  // namespace game
