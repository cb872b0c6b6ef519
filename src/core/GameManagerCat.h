#pragma once
// The run's global state: the game status, the points, the lives and life
// shards, and the engine time scale (pause and resume). The level manager
// feeds it; after each change of points or lives it asks the HUD to redraw.
#include <cstdint>
#include <vector>

#include "core/GameStatus.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Singleton.h"
#include "platform/time/Sequence.h"

namespace game {

class GameManagerCat : public eng::Singleton<GameManagerCat, eng::SingletonRule::LastCreated> {
 public:
  static void Bind(eng::TypeBuilder<GameManagerCat>& type);

  static const char* StatusName(GameStatus status);

  int32_t TotalLives = 3;
  int32_t LifeShards2Life = 9;
  // Engine time scale applied on the first frame; the run needs 1.
  float TimeScale = 1;


  int32_t CurrentLives() const { return _currentLives; }
  int32_t CurrentLifeShards() const { return m_CurrentLifeShards; }
  void SetCurrentLifeShards(int32_t shards);
  float Points() const { return _points; }
  GameStatus Status() const { return _status; }

  void OnStart() override;

  virtual void SetPointsPerSecond(float newPointsPerSecond);
  virtual void SetStatus(GameStatus newStatus);
  virtual void Reset();
  virtual void AutoIncrementScore(bool status);
  virtual eng::Sequence IncrementScore();
  virtual void AddPoints(float pointsToAdd);
  virtual void SetPoints(float points);
  virtual void SetLives(int lives);
  virtual void LoseLives(int lives);
  virtual void SetTimeScale(float newTimeScale);
  virtual void ResetTimeScale();
  virtual void Pause();
  virtual void UnPause();
  virtual void LifeShardsToLives();

 private:
  void ChangeLives(int32_t lives);
  void RedrawLives();
  void RedrawPoints();

  int32_t _currentLives = 0;
  int32_t m_CurrentLifeShards = 0;
  float _points = 0;
  GameStatus _status = GameStatus::BeforeGameStart;
  float _savedTimeScale = 0;
  float _pointsPerSecond = 0;
  GameStatus _statusBeforePause = GameStatus::BeforeGameStart;
  std::vector<eng::SequenceId> _scoringSequences;
};

}  // namespace game
