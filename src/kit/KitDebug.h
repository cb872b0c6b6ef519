#pragma once
// A 2D ray cast with a layer mask, optionally drawn as a development aid.
#include <cstdint>

#include "platform/base/Math.h"
#include "platform/physics/Physics.h"

namespace game {

class KitDebug {
 public:
  // The first hit from the origin along the direction within the distance, on
  // the layers of the mask; a miss is an empty hit whose distance is 0. With
  // debug set the ray is drawn in the colour; drawGizmo is not used.
  static eng::RayHit RayCast(eng::Vec2 rayOriginPoint, eng::Vec2 rayDirection, float rayDistance, uint32_t mask,
                             bool debug, eng::Color color, bool drawGizmo = false);
};

}  // namespace game
