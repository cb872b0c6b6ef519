#include "player/Shield.h"

#include "platform/scene/TypeRegistry.h"

namespace game {

void Shield::RegisterType() {
  eng::TypeRegistry::Get().Add<Shield>("Shield", [](auto& type) { type.Field("shieldType", &Shield::shieldType); });
}

}  // namespace game
