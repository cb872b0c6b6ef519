#include "hazards/Alien.h"

#include "hazards/ColliderInterface.h"

namespace game {

void Alien::OnStart() {
  // Once per copy: a pooled copy keeps the link.
  if (colliderObject) colliderObject->SetTarget(this, this);
}

const ColliderInterface* Alien::Relay() const { return colliderObject.Get(); }

void Alien::Bind(eng::TypeBuilder<Alien>& type) { NL_FIELD(type, colliderObject); }

}  // namespace game
