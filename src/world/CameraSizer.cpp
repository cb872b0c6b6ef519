/*
 * Refits the camera at start and again on each update, so a change of aspect ratio during play is
 * picked up.
 */
#include "world/CameraSizer.h"

#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"

namespace game {

void CameraSizer::OnCreate() { m_Camera = Get<eng::Camera>(); }

void CameraSizer::OnStart() { FitToAspect(); }

void CameraSizer::OnUpdate() { FitToAspect(); }

void CameraSizer::FitToAspect() {
  m_AspectRatio = m_Camera->Aspect();
  // At 4:3 the defaults give 5.4 x 1.7778 / 1.3333 = 7.2.
  m_Camera->orthographicSize = RefCameraSize * (RefAspectRatio / m_AspectRatio);
}

void CameraSizer::Bind(eng::TypeBuilder<CameraSizer>& type) {
  NL_FIELD(type, RefAspectRatio);
  NL_FIELD(type, RefCameraSize);
}

}  // namespace game
