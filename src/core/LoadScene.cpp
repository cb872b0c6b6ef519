/*
 * Passes a button's scene name on to LoadingSceneManager, which checks it against the scene list.
 */
#include "core/LoadScene.h"

#include "core/LoadingSceneManager.h"
#include "platform/scene/TypeRegistry.h"

namespace game {

void LoadScene::Load(std::string Scene) { LoadingSceneManager::LoadScene(Scene); }

void LoadScene::Bind(eng::TypeBuilder<LoadScene>& type) { NL_OP(type, Load); }

}  // namespace game
