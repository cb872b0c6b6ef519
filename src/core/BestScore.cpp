/*
 * Keeps one label in step with the stored high score. Refresh builds the whole text anew, so
 * OnEnable and either event can call it in any order. OnGameOver saves first and redraws last, so
 * that the label reads the store after the save.
 */
#include "core/BestScore.h"

#include <cmath>
#include <exception>

#include "core/EventManager.h"
#include "core/GameManagerCat.h"
#include "core/SingleHighScoreManager.h"
#include "localization/LanguageManagerSocial.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/storage/Settings.h"
#include "platform/ui/TextLabel.h"

namespace game {

void BestScore::OnEnable() {
  EventManager::StartListening("HighScoreReset", this, &BestScore::Refresh);
  EventManager::StartListening("GameOver", this, &BestScore::OnGameOver);
  if (eng::SceneObject* shown = newBest.Get()) shown->SetActive(false);
  Refresh();
}

// StartListening does not look for duplicates, so an entry left behind here would make the next
// enable run each handler twice per event.
void BestScore::OnDisable() {
  EventManager::StopListening("HighScoreReset", this, &BestScore::Refresh);
  EventManager::StopListening("GameOver", this, &BestScore::OnGameOver);
}

// The format in the player's language when the localizer has it.
void BestScore::Refresh() {
  eng::TextLabel* label = text.Get();
  if (!label) return;
  std::string shown = format;
  if (auto* localizer = OrvaneSocial::LanguageManagerSocial::Instance().Get(); localizer && !key.empty()) {
    // The text is replaced only when the lookup succeeds; a throw leaves the plain format in
    // place.
    try {
      shown = localizer->Get(key);
    } catch (const std::exception&) {
    }
  }
  const std::string best = std::to_string(eng::RoundedTo<int64_t>(SingleHighScoreManager::GetHighScore()).value_or(0));
  // Only the first {0} is filled: "BEST: {0}" with 120 gives "BEST: 120", and a format without it
  // gets the number at its end.
  if (size_t at = shown.find("{0}"); at != std::string::npos) shown.replace(at, 3, best);
  else shown += best;
  label->SetText(shown);
}

void BestScore::OnGameOver() {
  GameManagerCat* game = GameManagerCat::Instance().Get();
  if (!game) return;
  const bool best = SingleHighScoreManager::SaveNewHighScore(game->Points());
  if (best) eng::Settings::Save();
  if (eng::SceneObject* shown = newBest.Get()) shown->SetActive(best);
  Refresh();
}

void BestScore::Bind(eng::TypeBuilder<BestScore>& type) {
  NL_FIELD(type, text);
  NL_FIELD(type, key);
  NL_FIELD(type, format);
  NL_FIELD(type, newBest);
  NL_OP(type, Refresh);
}

}  // namespace game
