#pragma once
// The base of every collider: what contact hooks receive as "the other party".
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace eng {

class PhysicsBody;

class Collider : public Component {
 public:
  static void Bind(TypeBuilder<Collider>& type);

  bool isTrigger = false;
  // World-space axis-aligned bounds (centre and extents).
  virtual Bounds WorldBounds() const = 0;
  // The body this collider belongs to (its own or the nearest above), or nullptr if static.
  virtual PhysicsBody* AttachedBody() const { return nullptr; }
};

}  // namespace eng
