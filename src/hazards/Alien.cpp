#include "hazards/Alien.h"

#include "hazards/ColliderInterface.h"

namespace game {

void Alien::OnStart() {
  // Once per copy: a pooled copy keeps the link.
  if (colliderObject) colliderObject->SetTarget(this, this);
}

void Alien::Bind(eng::TypeBuilder<Alien>& type) { NL_FIELD(type, colliderObject); }

}  // namespace game
