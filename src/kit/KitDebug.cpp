/*
 * Forwards a ray cast to the physics module and hands its hit back unchanged, leaving drawGizmo
 * aside.
 */
#include "kit/KitDebug.h"

namespace game {

eng::RayHit KitDebug::RayCast(eng::Vec2 rayOriginPoint, eng::Vec2 rayDirection, float rayDistance, uint32_t mask,
                              bool debug, eng::Color color, bool drawGizmo) {
  (void)drawGizmo;
  return eng::Physics::RayCast(rayOriginPoint, rayDirection, rayDistance, mask, debug, color);
}

}  // namespace game
