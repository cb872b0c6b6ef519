/*
 * Gives the type registry the component classes of the core, so that each can be found by its
 * name. The work is a single function that pairs every class with its own Bind.
 */
#include "core/CoreTypes.h"

#include "core/GameManagerCat.h"
#include "core/LevelManagerCat.h"
#include "core/LoadingSceneManager.h"
#include "core/SplashScreen.h"
#include "core/StartScreen.h"
#include "core/Map.h"
#include "core/MapButton.h"
#include "core/LevelSelector.h"
#include "core/LoadScene.h"
#include "core/BestScore.h"
#include "core/ControlsCard.h"
#include "core/GameOverInterruption.h"
#include "core/SettingsMenu.h"
#include "platform/scene/TypeRegistry.h"

namespace game {

// The quoted name is separate from the class name: renaming a class in C++ leaves the registered
// name as it was until the string changes too. A new core component needs its include above and a
// line here, and its Bind lists the fields and operations it exposes.
void RegisterCoreTypes() {
  auto& types = eng::TypeRegistry::Get();
  types.Add<GameManagerCat>("GameManagerCat", &GameManagerCat::Bind);
  types.Add<LevelManagerCat>("LevelManagerCat", &LevelManagerCat::Bind);
  types.Add<LoadingSceneManager>("LoadingSceneManager", &LoadingSceneManager::Bind);
  types.Add<SplashScreen>("SplashScreen", &SplashScreen::Bind);
  types.Add<StartScreen>("StartScreen", &StartScreen::Bind);
  types.Add<Map>("Map", &Map::Bind);
  types.Add<MapButton>("MapButton", &MapButton::Bind);
  types.Add<LevelSelector>("LevelSelector", &LevelSelector::Bind);
  types.Add<LoadScene>("LoadScene", &LoadScene::Bind);
  types.Add<BestScore>("BestScore", &BestScore::Bind);
  types.Add<GameOverInterruption>("GameOverInterruption", &GameOverInterruption::Bind);
  types.Add<SettingsMenu>("SettingsMenu", &SettingsMenu::Bind);
  types.Add<ControlsCard>("ControlsCard", &ControlsCard::Bind);
}

}  // namespace game
