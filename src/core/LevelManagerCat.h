#pragma once
// Runs one level of the endless run: places the playable characters, runs the
// start countdown, moves the level at a speed that grows over time, turns the
// distance into points, answers the recycle and death zone tests, and handles
// a death: stop, take a life, then continue in place or declare game over.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Singleton.h"
#include "platform/time/Sequence.h"

namespace game {

class GUIManagerCat;
class PlayableCharacter;

class LevelManagerCat : public eng::Singleton<LevelManagerCat, eng::SingletonRule::LastCreated> {
 public:
  // A scene's name as the player reads it: the text of "level." and the name
  // in lower case in the player's language, else the name itself.
  static std::string LevelName(const std::string& scene);
  static void Bind(eng::TypeBuilder<LevelManagerCat>& type);

  enum class Controls : int32_t { SingleButton = 0, LeftRight = 1 };

  // Called by GameOverAction and LifeLostAction; nothing in the game subscribes.
  std::vector<std::function<void()>> onLevelLost;
  std::vector<std::function<void()>> onLifeLost;

  float DistanceTraveled = 0;  // meters; never reset by a lost life
  eng::ObjectRef StartingPosition;
  std::vector<eng::Ref<PlayableCharacter>> PlayableCharacters;  // templates cloned at each (re)start
  std::vector<eng::Ref<PlayableCharacter>> CurrentPlayableCharacters;
  float DistanceBetweenCharacters = 1;
  float PointsPerSecond = 20;
  eng::Bounds RecycleBounds;
  eng::Bounds DeathBounds;
  float Speed = 0;  // InitialSpeed from the first frame on
  float PrevSpeed = 0;
  float InitialSpeed = 20;
  float MaximumSpeed = 60;
  float SpeedAcceleration = 0.25f;  // speed gained per second
  float PrevSpeedAcceleration = 0.25f;
  bool Stopped = false;
  float IntroFadeDuration = 1;  // seconds
  float OutroFadeDuration = 1;  // seconds
  int32_t StartCountdown = 0;   // seconds counted before each start; 0: none
  std::string StartText;        // shown for one second after the countdown; empty: none
  Controls ControlScheme = Controls::SingleButton;
  eng::ObjectRef LifeLostExplosion;  // effect template cloned at each death, optional


  float RunningTime() const { return _runningTime; }

  void OnStart() override;
  void OnUpdate() override;

  virtual void PrepareStart();
  virtual eng::Sequence PrepareStartCountdown();
  virtual void LevelStart();
  virtual void InstantiateCharacters();
  virtual void ResetLevel();
  virtual void ManageControlScheme();
  virtual void SetSpeed(float newSpeed);
  virtual void AddSpeed(float speedAdded);
  virtual void TemporarilyMultiplySpeed(float factor, float duration);
  virtual eng::Sequence TemporarilyMultiplySpeedCoroutine(float factor, float duration);
  virtual bool CheckRecycleCondition(const eng::Bounds& objectBounds, float destroyDistance);
  virtual bool CheckDeathCondition(const eng::Bounds& objectBounds);
  virtual void GotoLevel(std::string levelName);
  virtual eng::Sequence GotoLevelCo(std::string levelName);
  virtual void GameOverAction();
  virtual void LifeLostAction();
  virtual void KillCharacter(PlayableCharacter* player);
  virtual eng::Sequence KillCharacterCo(eng::Ref<PlayableCharacter> player);
  virtual void AllCharactersAreDead();
  virtual void LevelStop();
  virtual void LevelContinue();

 private:
  bool RemoveFromCurrentCharacters(const eng::Ref<PlayableCharacter>& player);
  void PlaceLifeLostExplosion();
  void StopStartCountdown();

  float _runningTime = 0;
  eng::SequenceId _startCountdown;  // the countdown running now, if any
  float _savedPoints = 0;  // points at the start of the current frame
  eng::Bounds _tmpRecycleBounds;
};

}  // namespace game

template <> struct eng::EnumNames<game::LevelManagerCat::Controls> {
  static constexpr bool kDefined = true;
  static constexpr const char* kNames[] = {"SingleButton", "LeftRight"};
};
