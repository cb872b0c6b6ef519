#pragma once
// Pauses the run, exactly as the pause button does, when the window loses
// focus or the app goes to the background while the countdown or the run is
// going on. Coming back leaves the game paused until the player resumes it.
#include "platform/scene/Component.h"

namespace eng {
enum class AppEvent;
}

namespace game {

class PauseOnFocusLoss : public eng::Component {
 public:
  static void Bind(eng::TypeBuilder<PauseOnFocusLoss>& type);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnAppEvent(eng::AppEvent event);
  static bool RunIsGoingOn();

  int _subscription = 0;
};

}  // namespace game
