#include "world/CameraBehaviorEx.h"

#include "platform/render/Camera.h"
#include "platform/scene/TypeRegistry.h"

namespace game {

namespace {
constexpr float kReferenceAspect = 1.7777778f;  // 16:9
}

void CameraBehaviorEx::OnUpdate() {
  OnAspectChanged();
  CameraBehavior::OnUpdate();
}

// Both zoom ends get the fitted size, so the speed no longer changes it.
void CameraBehaviorEx::OnAspectChanged() {
  const float size = RefCameraSize * (kReferenceAspect / _camera->Aspect());
  MinimumZoomOrthographic = size;
  MaximumZoomOrthographic = size;
}

void CameraBehaviorEx::Bind(eng::TypeBuilder<CameraBehaviorEx>& type) {
  NL_FIELD(type, RefCameraSize);
}

}  // namespace game
