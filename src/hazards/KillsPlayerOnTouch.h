#pragma once
// A kill zone: any playable character whose "Player"-tagged object touches it dies.
#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

namespace game {

class KillsPlayerOnTouch : public eng::Component {
 public:
  void OnTriggerBegin(eng::Collider& other) override;
  virtual void TriggerEnter(eng::SceneObject& collidingObject);

  static void Bind(eng::TypeBuilder<KillsPlayerOnTouch>& type);
};

}  // namespace game
