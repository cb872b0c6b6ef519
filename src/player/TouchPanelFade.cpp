/*
 * Each frame picks a target opacity from the last input device and moves the canvas group's alpha
 * towards it in a straight line, without overshooting.
 */
#include "player/TouchPanelFade.h"

#include <algorithm>

#include "platform/input/LastInputDevice.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Clock.h"
#include "platform/ui/CanvasGroup.h"

namespace game {

void TouchPanelFade::OnCreate() {
  _group = Get<eng::CanvasGroup>();
  if (!_group) _group = Object().Add<eng::CanvasGroup>();
}

void TouchPanelFade::OnUpdate() {
  const eng::InputDevice device = eng::LastInputDevice::Current();
  const bool buttons = device == eng::InputDevice::Keyboard || device == eng::InputDevice::Gamepad;
  _targetAlpha = buttons && eng::LastInputDevice::Used() ? fadedAlpha : 1.0f;
  if (!_group) return;
  // With 0.3 seconds and a 0.03 second frame the step is 0.1, so 1 to 0.2 takes about eight
  // frames. A zero duration jumps at once.
  const float step = fadeSeconds > 0 ? eng::Time::UnscaledDelta() / fadeSeconds : 1.0f;
  float& alpha = _group->alpha;
  alpha = alpha < _targetAlpha ? std::min(_targetAlpha, alpha + step) : std::max(_targetAlpha, alpha - step);
}

void TouchPanelFade::Bind(eng::TypeBuilder<TouchPanelFade>& type) {
  NL_FIELD(type, fadedAlpha);
  NL_FIELD(type, fadeSeconds);
}

}  // namespace game
