/*
 * Decides at each game over whether to ask the player something, and later whether an advert may
 * follow. OnEnable notes the old best, OnGameOver compares the run with it, and AdvertMoment acts
 * only if that left _interrupted unset.
 */
#include "core/GameOverInterruption.h"

#include "core/EventManager.h"
#include "core/GameManagerCat.h"
#include "core/SingleHighScoreManager.h"
#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/storage/Settings.h"

namespace game {

namespace {
void Call(const std::vector<eng::UiBinding>& bindings) {
  auto copy = bindings;  // a call may change the scene
  for (const eng::UiBinding& b : copy) b.Invoke();
}
}  // namespace

// The best is read before this game over's score is stored.
void GameOverInterruption::OnEnable() {
  _bestBefore = SingleHighScoreManager::GetHighScore();
  _interrupted = false;
  EventManager::StartListening("GameOver", this, &GameOverInterruption::OnGameOver);
}

void GameOverInterruption::OnDisable() {
  EventManager::StopListening("GameOver", this, &GameOverInterruption::OnGameOver);
}

void GameOverInterruption::OnGameOver() {
  GameManagerCat* game = GameManagerCat::Instance().Get();
  if (!game) return;
  // This run is included: with 2 stored it counts as the third, enough for a runsBeforeAsking of
  // 3.
  const int runs = eng::Settings::GetInt(kFinishedRunsKey, 0) + 1;
  eng::Settings::SetInt(kFinishedRunsKey, runs);
  eng::Settings::Save();
  const bool newBest = game->Points() > _bestBefore;
  // An equal score is no new best, and the last test keeps the first run quiet even when
  // runsBeforeAsking is 0 or 1.
  if (!newBest || runs < runsBeforeAsking || runs < 2) return;
  Call(onGoodRun);
  // What was asked holds the input while it waits for an answer.
  _interrupted = eng::Input::Held();
  if (_interrupted) eng::Log::Info("game over: run " + std::to_string(runs) + " set a new best; the rating is asked");
}

void GameOverInterruption::AdvertMoment() {
  if (_interrupted || eng::Input::Held()) return;
  // Set before the call, so a repeated AdvertMoment does nothing until the next enable.
  _interrupted = true;
  Call(onAdvert);
}

void GameOverInterruption::Bind(eng::TypeBuilder<GameOverInterruption>& type) {
  NL_FIELD(type, onGoodRun);
  NL_FIELD(type, onAdvert);
  NL_FIELD(type, runsBeforeAsking);
  NL_OP(type, OnGameOver);
  NL_OP(type, AdvertMoment);
}

}  // namespace game
