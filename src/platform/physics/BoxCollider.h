#pragma once
// A 2D box collider: size and offset in the object's local units, so the
// object's scale stretches the box. While it is enabled in an active object it
// takes part in the simulation: as part of the nearest body at or above its
// object (one compound body), or, without one, as a static box that follows
// its object's transform when scripts move it. Disabling it ends its contacts.
#include "platform/physics/Collider.h"

namespace eng {

// A box in world space: centre, half size (world units) and angle (radians).
struct OrientedBox {
  Vec2 center{0, 0};
  Vec2 halfSize{0, 0};
  float angle = 0;
};

class BoxCollider : public Collider {
 public:
  static void Bind(TypeBuilder<BoxCollider>& type);

  // Scene fields (isTrigger comes from Collider).
  Vec2 size{1, 1};
  Vec2 offset{0, 0};

  Bounds WorldBounds() const override;
  PhysicsBody* AttachedBody() const override;
  OrientedBox WorldBox() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsCore;
  OrientedBox RootBox(const Transform& t) const;
  int slot_ = -1;  // its place in the simulation while it takes part
  mutable bool warned_ = false;  // a value the physics could not take was reported
};

}  // namespace eng
