/*
 * Exposes the shield type, the component's single field, for binding.
 */
#include "player/Shield.h"

#include "platform/scene/TypeRegistry.h"

namespace game {

void Shield::Bind(eng::TypeBuilder<Shield>& type) {
  NL_FIELD(type, shieldType);
}

}  // namespace game
