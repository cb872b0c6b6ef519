#pragma once
// Dims the touch controls while the player uses keys or a gamepad, and brings
// them back at the next touch or click: the input source decides, not a
// setting. It fades the canvas group on its object (added when missing); the
// zones keep taking touches while dim.
#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eng {
class CanvasGroup;
}

namespace game {

class TouchPanelFade : public eng::Component {
 public:
  static void Bind(eng::TypeBuilder<TouchPanelFade>& type);

  float fadedAlpha = 0.2f;   // opacity while buttons are in use
  float fadeSeconds = 0.3f;  // unscaled seconds of a whole fade, so it also runs while paused

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  float TargetAlpha() const { return _targetAlpha; }

 private:
  eng::Ref<eng::CanvasGroup> _group;
  uint64_t _buttonPresses = 0, _pointerPresses = 0;
  float _targetAlpha = 1;
};

}  // namespace game
