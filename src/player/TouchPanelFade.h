#pragma once
// Dims the touch controls while the player uses keys or a gamepad, and brings
// them back at the next touch or click: the last input device decides, not a
// setting. Until a device is used the controls show. It fades the canvas
// group on its object (added when missing); the zones keep taking touches
// while dim.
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
  void OnUpdate() override;
  float TargetAlpha() const { return _targetAlpha; }

 private:
  eng::Ref<eng::CanvasGroup> _group;
  float _targetAlpha = 1;
};

}  // namespace game
