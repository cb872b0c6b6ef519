#include "hazards/RainCloud.h"

#include "hazards/ColliderInterface.h"

namespace game {

void RainCloud::OnStart() {
  // Once per copy: a pooled copy keeps the link.
  if (colliderObject) colliderObject->SetTarget(this, this);
}

const ColliderInterface* RainCloud::Relay() const { return colliderObject.Get(); }

void RainCloud::Bind(eng::TypeBuilder<RainCloud>& type) { NL_FIELD(type, colliderObject); }

}  // namespace game
