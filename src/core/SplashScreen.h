#pragma once
// The splash: fades in from black, waits, fades to black and opens its first
// scene directly. A click or key ends the wait early; with an AutoSkipDelay
// of 1 or less it waits for that press alone.
#include <string>

#include "platform/scene/Component.h"
#include "platform/time/Sequence.h"

namespace game {

class SplashScreen : public eng::Component {
 public:
  static void Bind(eng::TypeBuilder<SplashScreen>& type);

  std::string FirstLevel;
  float AutoSkipDelay = 2;  // seconds

  void OnStart() override;
  virtual eng::Sequence LoadFirstLevel();
  void OnUpdate() override;
  // Ends the wait at once (a click or key); the fade out still plays.
  void Skip();

 private:
  static bool AnyPress();
  float _delayAfterClick = 1;
  bool _leaving = false;
  eng::SequenceId _sequence{};
};

}  // namespace game
