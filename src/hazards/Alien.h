#pragma once
// The saucer: its own trigger is the beam down to the street; the saucer
// above takes contacts through its relay.
#include "hazards/ICollider2D.h"
#include "hazards/ShieldHazard.h"
#include "platform/scene/Ref.h"

namespace game {

class ColliderInterface;

class Alien : public ShieldHazard, public ICollider2D {
 public:
  eng::Ref<ColliderInterface> colliderObject;  // optional relay on a child

  void OnStart() override;
  const ColliderInterface* Relay() const override;
  void OnRelayedTriggerBegin(eng::Collider& other) override { OnTriggerBegin(other); }
  void OnRelayedTriggerContinue(eng::Collider& other) override { OnTriggerContinue(other); }
  void OnRelayedTriggerEnd(eng::Collider& other) override { OnTriggerEnd(other); }

  static void Bind(eng::TypeBuilder<Alien>& type);
};

}  // namespace game
