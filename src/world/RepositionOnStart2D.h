#pragma once
// Snaps its object onto the ground each time it is enabled: a ray straight up
// finds the ground object it sits in or under, and the object moves to that
// object's position (x included) plus an offset. A pooled copy snaps again on
// every reuse.
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

namespace game {

class RepositionOnStart2D : public eng::Component {
 public:
  eng::Vec3 PositionOffset{0, 0, 0};
  static constexpr float RaycastLength = 20;

  void OnEnable() override;
  virtual void Reposition(eng::Vec3 origin);

  static void Bind(eng::TypeBuilder<RepositionOnStart2D>& type);
};

}  // namespace game
