#include "player/TouchPanelFade.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Clock.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerRouter.h"

namespace game {

void TouchPanelFade::OnCreate() {
  _group = Get<eng::CanvasGroup>();
  if (!_group) _group = Object().Add<eng::CanvasGroup>();
}

// Presses made before the panel existed say nothing about this run.
void TouchPanelFade::OnStart() {
  _buttonPresses = eng::Input::PressCount();
  _pointerPresses = eng::PointerRouter::Get().PressCount();
}

void TouchPanelFade::OnUpdate() {
  const uint64_t buttons = eng::Input::PressCount();
  const uint64_t pointers = eng::PointerRouter::Get().PressCount();
  // Both in one frame: the touch wins, so a player who touches sees the controls.
  if (pointers != _pointerPresses) _targetAlpha = 1;
  else if (buttons != _buttonPresses) _targetAlpha = fadedAlpha;
  _buttonPresses = buttons;
  _pointerPresses = pointers;
  if (!_group) return;
  const float step = fadeSeconds > 0 ? eng::Time::UnscaledDelta() / fadeSeconds : 1.0f;
  float& alpha = _group->alpha;
  alpha = alpha < _targetAlpha ? std::min(_targetAlpha, alpha + step) : std::max(_targetAlpha, alpha - step);
}

void TouchPanelFade::Bind(eng::TypeBuilder<TouchPanelFade>& type) {
  NL_FIELD(type, fadedAlpha);
  NL_FIELD(type, fadeSeconds);
}

}  // namespace game
