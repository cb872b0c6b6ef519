#pragma once
// Deactivates its own object on its first frame: guides that help lay out a
// scene but must not show in play.
#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

namespace game {

class DisableOnStart : public eng::Component {
 public:
  void OnStart() override;
  static void Bind(eng::TypeBuilder<DisableOnStart>& type);
};

}  // namespace game
