#include "core/CoreTypes.h"

#include "core/GameManagerCat.h"
#include "core/LevelManagerCat.h"
#include "core/LoadingSceneManager.h"
#include "platform/scene/TypeRegistry.h"

namespace game {

void RegisterCoreTypes() {
  auto& types = eng::TypeRegistry::Get();
  types.Add<GameManagerCat>("GameManagerCat", &GameManagerCat::Bind);
  types.Add<LevelManagerCat>("LevelManagerCat", &LevelManagerCat::Bind);
  types.Add<LoadingSceneManager>("LoadingSceneManager", &LoadingSceneManager::Bind);
}

}  // namespace game
