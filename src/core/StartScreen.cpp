/*
 * Leaves for the next scene at most once, whether GoToLevel is called by the per-frame button
 * check or as a bound operation.
 */
#include "core/StartScreen.h"

#include "core/LoadingSceneManager.h"
#include "platform/base/Log.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/scene/TypeRegistry.h"

namespace game {

void StartScreen::OnUpdate() {
  if (eng::Input::ButtonDown("MainAction")) GoToLevel();
}

void StartScreen::GoToLevel() {
  if (_leaving) return;
  // Set before the load, so a further press cannot request it again.
  _leaving = true;
  LoadingSceneManager::LoadScene(NextLevelName);
}

void StartScreen::Quit() {
  eng::Log::Info("the player quit from the start screen", &Object());
  eng::Device::RequestQuit();
}

void StartScreen::Bind(eng::TypeBuilder<StartScreen>& type) {
  NL_FIELD(type, NextLevelName);
  NL_OP(type, GoToLevel);
  NL_OP(type, Quit);
}

}  // namespace game
