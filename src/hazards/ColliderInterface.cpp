/*
 * Forwards begin, continue and end contacts to the receiver given to SetTarget; until one is set,
 * contacts are dropped.
 */
#include "hazards/ColliderInterface.h"

#include "hazards/ICollider2D.h"

namespace game {

void ColliderInterface::SetTarget(ICollider2D* receiver, eng::Component* owner) {
  _receiver = receiver;
  _owner = owner;
}

// The raw _receiver cannot tell when its object is gone, so the _owner handle is tested first.
ICollider2D* ColliderInterface::target() const { return _owner ? _receiver : nullptr; }

void ColliderInterface::OnTriggerBegin(eng::Collider& other) {
  if (ICollider2D* t = target()) t->OnRelayedTriggerBegin(other);
}

void ColliderInterface::OnTriggerContinue(eng::Collider& other) {
  if (ICollider2D* t = target()) t->OnRelayedTriggerContinue(other);
}

void ColliderInterface::OnTriggerEnd(eng::Collider& other) {
  if (ICollider2D* t = target()) t->OnRelayedTriggerEnd(other);
}

void ColliderInterface::Bind(eng::TypeBuilder<ColliderInterface>&) {}

}  // namespace game
