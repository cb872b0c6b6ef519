#pragma once
// The storm cloud: its own trigger is the rain column from the ground up, so
// no jump clears it; the cloud above takes contacts through its relay.
#include "hazards/ICollider2D.h"
#include "hazards/ShieldHazard.h"
#include "platform/scene/Ref.h"

namespace game {

class ColliderInterface;

class RainCloud : public ShieldHazard, public ICollider2D {
 public:
  eng::Ref<ColliderInterface> colliderObject;  // optional relay on a child

  void OnStart() override;
  const ColliderInterface* Relay() const override;
  void OnRelayedTriggerBegin(eng::Collider& other) override { OnTriggerBegin(other); }
  void OnRelayedTriggerContinue(eng::Collider& other) override { OnTriggerContinue(other); }
  void OnRelayedTriggerEnd(eng::Collider& other) override { OnTriggerEnd(other); }

  static void Bind(eng::TypeBuilder<RainCloud>& type);
};

}  // namespace game
