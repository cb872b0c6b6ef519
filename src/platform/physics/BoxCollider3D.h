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
  Vec3 size{1, 1, 1};
  Vec3 center{0, 0, 0};
  bool isTrigger = false;

  Bounds WorldBounds() const;
};

}  // namespace eng
