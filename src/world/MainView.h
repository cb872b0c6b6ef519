#pragma once
// Whether a point shows in the main camera's view.
#include "platform/base/Math.h"

namespace game {

// Inside the main camera's viewport, edges included; false with no main camera.
bool InMainView(const eng::Vec3& world);

}  // namespace game
