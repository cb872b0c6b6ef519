#pragma once
// A minimal 3D box collider: world bounds and the enabled flag; it takes part
// in no contacts.
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace eng {

class BoxCollider3D : public Component {
 public:
  static void Bind(TypeBuilder<BoxCollider3D>& type);

  // Scene fields, in the object's local units.
  Vec3 Size{1, 1, 1};
  Vec3 Center{0, 0, 0};
  bool IsTrigger = false;

  Bounds WorldBounds() const;
};

}  // namespace eng
