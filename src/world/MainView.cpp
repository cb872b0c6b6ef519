/*
 * Tests a point's viewport x and y against the range 0 to 1; depth plays no part.
 */
#include "world/MainView.h"

#include "platform/render/Camera.h"

namespace game {

bool InMainView(const eng::Vec3& world) {
  const eng::Camera* camera = eng::Camera::Main();
  if (!camera) return false;
  const eng::Vec3 v = camera->WorldToViewport(world);
  return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

}  // namespace game
