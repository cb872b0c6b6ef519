#pragma once
// A camera behaviour whose size is fitted to the screen's aspect ratio instead
// of zooming with speed, so the visible width of the world is the same on
// every screen: 2 x RefCameraSize x 16/9.
#include "world/CameraBehavior.h"

namespace game {

class CameraBehaviorEx : public CameraBehavior {
 public:
  static void Bind(eng::TypeBuilder<CameraBehaviorEx>& type);

  float RefCameraSize = 5.4f;  // orthographic size wanted on a 16:9 screen

  void OnUpdate() override;
  void OnAspectChanged();
};

}  // namespace game
