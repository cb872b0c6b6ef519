#pragma once
// Queries and settings of the 2D physics world, for game code. They act on the
// running PhysicsSystem; without one a ray misses and layer switches are
// refused with a warning.
#include <cstdint>
#include <functional>

#include "platform/base/Math.h"

namespace eng {

class Collider;

struct RayHit {
  Collider* collider = nullptr;
  Vec2 point{0, 0};
  float distance = 0;
  explicit operator bool() const { return collider != nullptr; }
};

class Physics {
 public:
  // The nearest collider of the mask along the ray; a miss is an empty hit with distance 0.
  // A ray that starts inside a collider of the mask hits it at distance 0.
  // Triggers are hit like any other collider. Rays see colliders where the
  // last physics step put them, and colliders enabled since where they are.
  static RayHit RayCast(const Vec2& origin, const Vec2& direction, float length, uint32_t layerMask);
  // The same, and with debug set the ray is drawn in the colour (up to the hit)
  // through the debug line drawer, when a drawing backend installed one.
  static RayHit RayCast(const Vec2& origin, const Vec2& direction, float length, uint32_t layerMask, bool debug,
                        const Color& color = Color(0.5f, 0.5f, 0.5f, 1));
  // Switches contacts between two layers off (ignore = true) or on, for all colliders at once.
  // Running contacts that are switched off end at the next step; switched on
  // they begin again at the next step.
  static void IgnoreLayerContacts(int layerA, int layerB, bool ignore = true);
  static bool LayerContactsIgnored(int layerA, int layerB);
  static Vec2 Gravity();

  // Set by a drawing backend to show debug rays: a line in world units.
  using LineDrawer = std::function<void(const Vec2& from, const Vec2& to, const Color& color)>;
  static void SetDebugLineDrawer(LineDrawer drawer);
};

}  // namespace eng
