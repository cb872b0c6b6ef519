#include "game/PlayerTypes.h"

#include "player/CatAnimEvents.h"
#include "player/CatCharacter.h"
#include "player/InputManagerCat.h"
#include "player/OneShotEffect.h"
#include "player/PlayableCharacter.h"
#include "player/RigidbodyInterface.h"
#include "player/Shield.h"
#include "player/ShieldsVisual.h"
#include "player/TouchZone.h"

namespace game {

// The cat's fields refer to the shield display and the jump timing, so those
// are registered before it; the character base comes before the cat.
void RegisterPlayerTypes() {
  PlayableCharacter::RegisterType();
  RigidbodyInterface::RegisterType();
  CatAnimEvents::RegisterType();
  Shield::RegisterType();
  ShieldsVisual::RegisterType();
  CatCharacter::RegisterType();
  InputManagerCat::RegisterType();
  TouchZone::RegisterType();
  OneShotEffect::RegisterType();
}

}  // namespace game
