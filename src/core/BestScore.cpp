#include "core/BestScore.h"

#include <cmath>

#include "core/EventManager.h"
#include "core/GameManagerCat.h"
#include "core/SingleHighScoreManager.h"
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

void BestScore::OnDisable() {
  EventManager::StopListening("HighScoreReset", this, &BestScore::Refresh);
  EventManager::StopListening("GameOver", this, &BestScore::OnGameOver);
}

void BestScore::Refresh() {
  if (eng::TextLabel* label = text.Get())
    label->SetText(prefix + std::to_string(int64_t(std::nearbyint(SingleHighScoreManager::GetHighScore()))));
}

void BestScore::OnGameOver() {
  GameManagerCat* game = GameManagerCat::Instance.Get();
  if (!game) return;
  const bool best = SingleHighScoreManager::SaveNewHighScore(game->Points());
  if (best) eng::Settings::Save();
  if (eng::SceneObject* shown = newBest.Get()) shown->SetActive(best);
  Refresh();
}

void BestScore::Bind(eng::TypeBuilder<BestScore>& type) {
  NL_FIELD(type, text);
  NL_FIELD(type, prefix);
  NL_FIELD(type, newBest);
  NL_OP(type, Refresh);
}

}  // namespace game
