#pragma once
// Chooses the one interruption a game over may bring. The scene binds what
// each is: onGoodRun (the rating question) after a run that went well, a new
// best once the player has finished runsBeforeAsking runs (never the first),
// and onAdvert at AdvertMoment (the game-over screen's animation calls it a
// second in) only when nothing was asked at this game over and no panel holds
// the input. It sits on the game-over screen, which is shown just before
// "GameOver" is raised, and counts the finished runs in the settings.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/UiBinding.h"

namespace game {

class GameOverInterruption : public eng::Component {
 public:
  static constexpr const char* kFinishedRunsKey = "finishedRuns";
  static void Bind(eng::TypeBuilder<GameOverInterruption>& type);

  std::vector<eng::UiBinding> onGoodRun;
  std::vector<eng::UiBinding> onAdvert;
  int runsBeforeAsking = 3;  // the finished run, counted from 1, from which a new best asks

  void OnEnable() override;
  void OnDisable() override;
  void OnGameOver();
  void AdvertMoment();
  bool Interrupted() const { return _interrupted; }

 private:
  float _bestBefore = 0;
  bool _interrupted = false;
};

}  // namespace game
