#include "core/SingleHighScoreManager.h"

#include <cmath>

#include "core/EventManager.h"
#include "platform/base/Log.h"
#include "platform/base/Math.h"
#include "platform/storage/Settings.h"

namespace game {

namespace {

// A score is shown as a whole number: one no integer holds is no score.
bool IsScore(float score) { return eng::RoundedTo<int64_t>(score).has_value(); }

}  // namespace

float SingleHighScoreManager::GetHighScore() {
  const float stored = eng::Settings::GetFloat(kKey, 0);
  if (IsScore(stored)) return stored;
  // Refused as the store refuses a value it cannot hold; said once for each such value.
  static float refused = 0;
  if (stored != refused) {
    refused = stored;
    eng::Log::Warning("highscore: the stored best score " + std::to_string(stored) +
                      " is beyond what a score can be; it counts as 0");
  }
  return 0;
}

bool SingleHighScoreManager::SaveNewHighScore(float newHighscore) {
  // The store refuses a value it cannot write back; it must not count as a best.
  if (!std::isfinite(newHighscore)) {
    eng::Log::Warning("highscore: the score " + std::to_string(newHighscore) + " is not a number; not stored");
    return false;
  }
  if (!IsScore(newHighscore)) {
    eng::Log::Warning("highscore: the score " + std::to_string(newHighscore) + " is beyond what a score can be; not stored");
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
