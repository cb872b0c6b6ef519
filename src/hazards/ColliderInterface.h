#pragma once
// The relay on a child object's trigger: hands every contact of that trigger
// to its target (set at run time by the hazard that owns the child).
#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

namespace game {

class ICollider2D;

class ColliderInterface : public eng::Component {
 public:
  // The receiver; kept as a handle to the component so a destroyed target reads as none.
  void SetTarget(ICollider2D* receiver, eng::Component* owner);
  ICollider2D* target() const;

  void OnTriggerBegin(eng::Collider& other) override;
  void OnTriggerContinue(eng::Collider& other) override;
  void OnTriggerEnd(eng::Collider& other) override;

  static void Bind(eng::TypeBuilder<ColliderInterface>& type);

 private:
  eng::Ref<eng::Component> _owner;
  ICollider2D* _receiver = nullptr;
};

}  // namespace game
