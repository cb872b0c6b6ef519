#pragma once
// Marks an object whose bounds are a layout guide (the recycle edges); it has
// no behaviour of its own.
#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

namespace game {

class ShowBounds : public eng::Component {
 public:
  static void Bind(eng::TypeBuilder<ShowBounds>& type);
};

}  // namespace game
