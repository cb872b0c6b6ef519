#pragma once
// Queries and settings of the 2D physics world, for game code.
#include <cstdint>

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
  static RayHit RayCast(const Vec2& origin, const Vec2& direction, float length, uint32_t layerMask);
  // Switches contacts between two layers off (ignore = true) or on, for all colliders at once.
  static void IgnoreLayerContacts(int layerA, int layerB, bool ignore = true);
  static bool LayerContactsIgnored(int layerA, int layerB);
  static Vec2 Gravity();
};

}  // namespace eng
