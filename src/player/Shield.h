#pragma once
// Marks an object as the shield of one type. Nothing in the game reads it; it
// documents, in the template, which child stands for which shield.
#include "platform/scene/Component.h"
#include "player/ShieldType.h"

namespace game {

class Shield : public eng::Component {
 public:
  ShieldType shieldType = ShieldType::Rain;

  static void Bind(eng::TypeBuilder<Shield>& type);
};

}  // namespace game
