/*
 * Hands the type registry the two kit components, each under its name with the Bind function that
 * describes it.
 */
#include "kit/KitTypes.h"

#include "kit/PlayableCharacter.h"
#include "kit/RigidbodyInterface.h"
#include "platform/scene/TypeRegistry.h"

namespace game {

void RegisterKitTypes() {
  auto& types = eng::TypeRegistry::Get();
  types.Add<PlayableCharacter>("PlayableCharacter", &PlayableCharacter::Bind);
  types.Add<RigidbodyInterface>("RigidbodyInterface", &RigidbodyInterface::Bind);
}

}  // namespace game
