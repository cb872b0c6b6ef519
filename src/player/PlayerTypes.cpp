/*
 * Adds the player's component types to the shared type registry, each under its class name and
 * with its static Bind function, which declares the fields and operations it exposes.
 */
#include "player/PlayerTypes.h"

#include "kit/PlayableCharacter.h"
#include "platform/scene/TypeRegistry.h"
#include "player/CatAnimEvents.h"
#include "player/CatCharacter.h"
#include "player/InputManagerCat.h"
#include "player/OneShotEffect.h"
#include "player/Shield.h"
#include "player/ShieldsVisual.h"
#include "player/TouchPanelFade.h"
#include "player/TouchZone.h"

namespace game {

void RegisterPlayerTypes() {
  auto& types = eng::TypeRegistry::Get();
  types.Add<CatAnimEvents>("CatAnimEvents", &CatAnimEvents::Bind);
  types.Add<Shield>("Shield", &Shield::Bind);
  types.Add<ShieldsVisual>("ShieldsVisual", &ShieldsVisual::Bind);
  // The second template argument names the base class; the other types here are added without one.
  types.Add<CatCharacter, PlayableCharacter>("CatCharacter", &CatCharacter::Bind);
  types.Add<InputManagerCat>("InputManagerCat", &InputManagerCat::Bind);
  types.Add<TouchZone>("TouchZone", &TouchZone::Bind);
  types.Add<TouchPanelFade>("TouchPanelFade", &TouchPanelFade::Bind);
  types.Add<OneShotEffect>("OneShotEffect", &OneShotEffect::Bind);
}

}  // namespace game
