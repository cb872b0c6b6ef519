#include "hazards/HazardsTypes.h"

#include "hazards/KillsPlayerOnTouch.h"
#include "platform/scene/TypeRegistry.h"

namespace game {

void RegisterHazardsTypes() {
  eng::TypeRegistry::Get().Add<KillsPlayerOnTouch>("KillsPlayerOnTouch", &KillsPlayerOnTouch::Bind);
}

}  // namespace game
