#pragma once
// A kill zone: any playable character whose "Player"-tagged object begins to
// touch it is killed through the level manager, whatever its shield or kind.
#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

namespace eng {
class SceneObject;
}

namespace game {

class KillsPlayerOnTouch : public eng::Component {
 public:
  void OnTriggerBegin(eng::Collider& other) override;
  virtual void TriggerEnter(eng::SceneObject& other);

  static void Bind(eng::TypeBuilder<KillsPlayerOnTouch>& type);
};

}  // namespace game
