#pragma once
// The entry and exit points of a copy laid end to end by a LinkedSpawner, as
// offsets from the object's position. It does nothing by itself.
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

namespace game {

class LinkedSpawnedObject : public eng::Component {
 public:
  eng::Vec3 In{0, 0, 0};
  eng::Vec3 Out{0, 0, 0};
  bool InOutSetup = false;  // an authoring note; no rule reads it

  static void Bind(eng::TypeBuilder<LinkedSpawnedObject>& type);
};

}  // namespace game
