#include "hud/PauseOnFocusLoss.h"

#include <string>

#include "core/GameManagerCat.h"
#include "platform/base/Log.h"
#include "platform/device/AppLifecycle.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Clock.h"

namespace game {

void PauseOnFocusLoss::OnEnable() {
  eng::Ref<PauseOnFocusLoss> self = this;
  // The listener holds a handle, so a call after this component is gone does nothing.
  _subscription = eng::AppLifecycle::Subscribe([self](eng::AppEvent event) {
    if (PauseOnFocusLoss* live = self.Get()) live->OnAppEvent(event);
  });
}

void PauseOnFocusLoss::OnDisable() {
  if (_subscription) eng::AppLifecycle::Unsubscribe(_subscription);
  _subscription = 0;
}

// The window is asked whether it is still away: a hide and show within one
// frame, as windows do when they first appear, is no reason to stop.
void PauseOnFocusLoss::OnAppEvent(eng::AppEvent event) {
  if (event != eng::AppEvent::FocusLost && event != eng::AppEvent::EnteredBackground) return;
  const bool stillAway = !eng::AppLifecycle::HasFocus() || eng::AppLifecycle::InBackground();
  if (!stillAway || !RunIsGoingOn()) return;
  eng::Log::Info(std::string("The game paused itself: the window reported ") + eng::AppEventName(event));
  GameManagerCat::Instance()->Pause();
}

// Pause toggles, so it is only pressed while the game is running and not yet
// held; a run that has stopped (life lost, game over) or is paused stays as it is.
bool PauseOnFocusLoss::RunIsGoingOn() {
  GameManagerCat* state = GameManagerCat::Instance().Get();
  if (!state || eng::Time::Scale() <= 0) return false;
  const auto status = state->Status();
  return status == GameStatus::BeforeGameStart || status == GameStatus::GameInProgress;
}

void PauseOnFocusLoss::Bind(eng::TypeBuilder<PauseOnFocusLoss>&) {}

}  // namespace game
