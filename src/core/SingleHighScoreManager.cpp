#include "core/SingleHighScoreManager.h"

#include <cmath>

#include "core/EventManager.h"
#include "platform/base/Log.h"
#include "platform/storage/Settings.h"

namespace game {

float SingleHighScoreManager::GetHighScore() { return eng::Settings::GetFloat(kKey, 0); }

bool SingleHighScoreManager::SaveNewHighScore(float newHighscore) {
  // The store refuses a value it cannot write back; it must not count as a best.
  if (!std::isfinite(newHighscore)) {
    eng::Log::Warning("highscore: the score " + std::to_string(newHighscore) + " is not a number; not stored");
    return false;
  }
  if (!(GetHighScore() < newHighscore)) return false;
  eng::Settings::SetFloat(kKey, newHighscore);
  return eng::Settings::GetFloat(kKey, 0) == newHighscore;
}

void SingleHighScoreManager::ResetHighScore() {
  eng::Settings::DeleteKey(kKey);
  EventManager::TriggerEvent("HighScoreReset");
}

}  // namespace game
