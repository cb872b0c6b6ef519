/*
 * Turns button presses into scene changes: both ways of leaving a scene go through Go, which hands
 * the name to the level manager when one is live and to the loading scene otherwise.
 */
#include "core/LevelSelector.h"

#include "core/GameManagerCat.h"
#include "core/LevelManagerCat.h"
#include "core/LoadingSceneManager.h"
#include "core/SingleHighScoreManager.h"
#include "platform/scene/Scenes.h"
#include "platform/scene/TypeRegistry.h"

namespace game {

// In a level the level manager fades out first; on a menu there is none.
void LevelSelector::Go(const std::string& levelName) {
  if (LevelManagerCat* level = LevelManagerCat::Instance().Get()) {
    level->GotoLevel(levelName);
    return;
  }
  // With no name set the player lands on the start screen; the level manager above gets the name
  // as it is, empty or not.
  LoadingSceneManager::LoadScene(levelName.empty() ? std::string("StartScreen") : levelName);
}

void LevelSelector::GoToLevel() { Go(LevelName); }
void LevelSelector::RestartLevel() { Go(eng::Scenes::ActiveName()); }

void LevelSelector::Resume() {
  if (GameManagerCat* game = GameManagerCat::Instance().Get()) game->UnPause();
}

void LevelSelector::ResetScore() { SingleHighScoreManager::ResetHighScore(); }

void LevelSelector::Bind(eng::TypeBuilder<LevelSelector>& type) {
  NL_FIELD(type, LevelName);
  NL_OP(type, GoToLevel);
  NL_OP(type, RestartLevel);
  NL_OP(type, Resume);
  NL_OP(type, ResetScore);
}

}  // namespace game
