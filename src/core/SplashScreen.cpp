/*
 * Runs one sequence that waits, fades out and loads the next scene; a press during the wait
 * replaces it with the same sequence at zero delay.
 */
#include "core/SplashScreen.h"

#include "hud/GUIManagerCat.h"
#include "platform/input/Input.h"
#include "platform/input/InputSettings.h"
#include "platform/scene/Scenes.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/PointerRouter.h"

namespace game {

namespace {
GUIManagerCat* Gui() { return GUIManagerCat::Instance().Get(); }
}  // namespace

void SplashScreen::OnStart() {
  if (GUIManagerCat* gui = Gui()) gui->FaderOn(false, 1);
  if (AutoSkipDelay > 1) {
    _delayAfterClick = AutoSkipDelay;
    _sequence = StartSequence(LoadFirstLevel());
  }
}

eng::Sequence SplashScreen::LoadFirstLevel() {
  co_await eng::Wait(_delayAfterClick);
  // Set only after the wait, so Skip can still cut that short; from here a press would restart the
  // fade.
  _leaving = true;
  if (GUIManagerCat* gui = Gui()) gui->FaderOn(true, 1);
  // Gives the fade its second before the load: with the default delay of 2, about 3 seconds after
  // the start.
  co_await eng::Wait(1);
  eng::Scenes::Load(FirstLevel);
}

void SplashScreen::OnUpdate() {
  if (!_leaving && AnyPress()) Skip();
}

void SplashScreen::Skip() {
  if (_leaving) return;
  // Otherwise the older sequence would wait on beside the new one.
  if (_sequence) StopSequence(_sequence);
  _delayAfterClick = 0;
  _sequence = StartSequence(LoadFirstLevel());
}

bool SplashScreen::AnyPress() {
  for (const auto& b : eng::InputSettings::Current().Buttons())
    if (eng::Input::ButtonDown(b.name)) return true;
  return eng::PointerRouter::Get().DownCount() > 0;
}

void SplashScreen::Bind(eng::TypeBuilder<SplashScreen>& type) {
  NL_FIELD(type, FirstLevel);
  NL_FIELD(type, AutoSkipDelay);
  NL_OP(type, Skip);
}

}  // namespace game
