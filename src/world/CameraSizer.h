#pragma once
// Fits a camera's orthographic size to the screen's aspect ratio, so that the
// visible width of the world matches the reference screen's on every screen.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eng {
class Camera;
}

namespace game {

class CameraSizer : public eng::Component {
 public:
  static void Bind(eng::TypeBuilder<CameraSizer>& type);

  float RefAspectRatio = 1.7777778f;  // width over height of the reference screen (16:9)
  float RefCameraSize = 5.4f;         // orthographic size wanted on the reference screen

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void FitToAspect();

  float m_AspectRatio = 0;  // the aspect ratio read last
  eng::Ref<eng::Camera> m_Camera;
};

}  // namespace game
