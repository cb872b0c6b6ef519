/*
 * Holds the run's counters and status, and passes each change on to the trace, the HUD or the
 * engine clock. Lives go through ChangeLives and status through SetStatus, which keeps the trace
 * complete. Pause and UnPause work as a pair over one saved time scale and one saved status.
 */
#include "core/GameManagerCat.h"

#include <iterator>

#include "core/EventManager.h"
#include "hud/GUIManagerCat.h"
#include "platform/base/Trace.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Clock.h"

namespace game {

const char* GameManagerCat::StatusName(GameStatus status) {
  // A negative status turns into a huge index, so the one comparison below catches both ends: 4
  // gives "LifeLost", 5 or -1 gives "Unknown".
  auto index = static_cast<size_t>(status);
  const auto& names = eng::EnumNames<GameStatus>::kNames;
  return index < std::size(names) ? names[index] : "Unknown";
}

void GameManagerCat::OnStart() {
  m_CurrentLifeShards = 0;
  LifeShardsToLives();
  ChangeLives(TotalLives);
  // Saved here as well, so that a ResetTimeScale before any SetTimeScale does not set the clock to
  // the field's initial 0.
  _savedTimeScale = TimeScale;
  eng::Time::SetScale(TimeScale);
  if (GUIManagerCat::Instance()) GUIManagerCat::Instance()->Initialize();
}

// ---- status ----

// Every change of the count is in the trace, so that a run's lives read back
// from it (a lost life, a ninth shard) without the HUD.
void GameManagerCat::ChangeLives(int32_t lives) {
  if (lives == _currentLives) return;
  _currentLives = lives;
  eng::Trace::Record("lives", {{"value", lives}});
}

void GameManagerCat::SetStatus(GameStatus newStatus) {
  _status = newStatus;
  eng::Trace::Record("status", {{"value", StatusName(newStatus)}});
}

// ---- points ----

void GameManagerCat::AddPoints(float pointsToAdd) {
  _points += pointsToAdd;
  RedrawPoints();
}

void GameManagerCat::SetPoints(float points) {
  _points = points;
  RedrawPoints();
}

void GameManagerCat::SetPointsPerSecond(float newPointsPerSecond) { _pointsPerSecond = newPointsPerSecond; }

void GameManagerCat::AutoIncrementScore(bool status) {
  if (status) {
    _scoringSequences.push_back(StartSequence(IncrementScore()));
    return;
  }
  for (eng::SequenceId id : _scoringSequences) StopSequence(id);
  _scoringSequences.clear();
}

// Adds a hundredth of the rate per step: at 20 points a second each step gives 0.2. The loop has
// no end of its own; outside GameInProgress it keeps turning without adding, until
// AutoIncrementScore(false) stops it.
eng::Sequence GameManagerCat::IncrementScore() {
  for (;;) {
    if (_status == GameStatus::GameInProgress && _pointsPerSecond != 0) AddPoints(_pointsPerSecond / 100);
    co_await eng::Wait(0.01);
  }
}

void GameManagerCat::Reset() {
  _points = 0;
  TimeScale = 1;
  SetStatus(GameStatus::GameInProgress);
  EventManager::TriggerEvent("GameStart");
  RedrawPoints();
}

// ---- lives and shards ----

void GameManagerCat::SetLives(int lives) {
  ChangeLives(lives);
  RedrawLives();
}

void GameManagerCat::LoseLives(int lives) {
  // There is no floor at 0; LevelManagerCat ends the game by testing for a count above 0.
  ChangeLives(_currentLives - lives);
  RedrawLives();
}

void GameManagerCat::SetCurrentLifeShards(int32_t shards) {
  m_CurrentLifeShards = shards;
  LifeShardsToLives();
}

void GameManagerCat::LifeShardsToLives() {
  // A count of 0 or below makes no lives out of shards (and divides nothing).
  if (LifeShards2Life > 0) {
    // With 9 shards to a life, 3 lives and 20 shards become 5 lives and 2 shards. The lives must
    // be counted first, since the next line overwrites the shards they come from.
    ChangeLives(_currentLives + m_CurrentLifeShards / LifeShards2Life);
    m_CurrentLifeShards = m_CurrentLifeShards % LifeShards2Life;
  }
  RedrawLives();
}

// ---- time scale and pause ----

void GameManagerCat::SetTimeScale(float newTimeScale) {
  // There is one slot only: going from 1 to 0.5 and then to 0 leaves 0.5 saved, and a reset
  // returns to that.
  _savedTimeScale = eng::Time::Scale();
  eng::Time::SetScale(newTimeScale);
}

void GameManagerCat::ResetTimeScale() { eng::Time::SetScale(_savedTimeScale); }

void GameManagerCat::Pause() {
  // A second Pause resumes. Leaving here also keeps SetTimeScale from saving the 0 of a clock that
  // already stands.
  if (eng::Time::Scale() <= 0) {
    UnPause();
    return;
  }
  SetTimeScale(0);
  // Read before the status becomes Paused, or UnPause would restore Paused.
  _statusBeforePause = _status;
  SetStatus(GameStatus::Paused);
  EventManager::TriggerEvent("Pause");
  if (GUIManagerCat::Instance()) GUIManagerCat::Instance()->SetPause(true);
}

void GameManagerCat::UnPause() {
  ResetTimeScale();
  SetStatus(_statusBeforePause);
  if (GUIManagerCat::Instance()) GUIManagerCat::Instance()->SetPause(false);
}

// ---- HUD ----

void GameManagerCat::RedrawLives() {
  // Without a HUD in the scene the redraw is skipped and the counters still change.
  if (GUIManagerCat::Instance()) GUIManagerCat::Instance()->InitializeLives();
}

void GameManagerCat::RedrawPoints() {
  if (GUIManagerCat::Instance()) GUIManagerCat::Instance()->RefreshPoints();
}

void GameManagerCat::Bind(eng::TypeBuilder<GameManagerCat>& type) {
  NL_FIELD(type, TotalLives);
  NL_FIELD(type, LifeShards2Life);
  NL_FIELD(type, TimeScale);
  NL_OP(type, SetPointsPerSecond);
  NL_OP(type, Reset);
  NL_OP(type, AutoIncrementScore);
  NL_OP(type, AddPoints);
  NL_OP(type, SetPoints);
  NL_OP(type, SetLives);
  NL_OP(type, LoseLives);
  NL_OP(type, SetTimeScale);
  NL_OP(type, ResetTimeScale);
  NL_OP(type, Pause);
  NL_OP(type, UnPause);
  NL_OP(type, LifeShardsToLives);
}

}  // namespace game
