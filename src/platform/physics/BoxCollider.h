#pragma once
// A 2D box collider: size and offset in the object's local units.
#include "platform/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
 public:
  Vec2 Size{1, 1};
  Vec2 Offset{0, 0};
  Bounds WorldBounds() const override;
  PhysicsBody* AttachedBody() const override;
};

}  // namespace eng
