#include "world/WorldTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "world/CameraBehavior.h"
#include "world/CameraBehaviorEx.h"
#include "world/CameraSizer.h"

namespace game {

void RegisterWorldTypes() {
  auto& types = eng::TypeRegistry::Get();
  types.Add<CameraBehavior>("CameraBehavior", &CameraBehavior::Bind);
  types.Add<CameraBehaviorEx, CameraBehavior>("CameraBehaviorEx", &CameraBehaviorEx::Bind);
  types.Add<CameraSizer>("CameraSizer", &CameraSizer::Bind);
}

}  // namespace game
