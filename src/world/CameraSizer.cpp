#include "world/CameraSizer.h"

#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"

namespace game {

void CameraSizer::OnCreate() { m_Camera = Get<eng::Camera>(); }

void CameraSizer::OnStart() { FitToAspect(); }

void CameraSizer::OnUpdate() { FitToAspect(); }

void CameraSizer::FitToAspect() {
  m_AspectRatio = m_Camera->Aspect();
  m_Camera->orthographicSize = RefCameraSize * (RefAspectRatio / m_AspectRatio);
}

}  // namespace game
