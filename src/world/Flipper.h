#pragma once
// Mirrors its object horizontally at random, once each time it is enabled,
// so that pooled props do not all face the same way.
#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

namespace game {

class Flipper : public eng::Component {
 public:
  void OnCreate() override;
  void OnEnable() override;

  static void Bind(eng::TypeBuilder<Flipper>& type);

 private:
  eng::Transform* m_Transform = nullptr;
};

}  // namespace game
