/*
 * On its first frame, schedules the destruction of its whole object, not just this component,
 * after Lifetime.
 */
#include "player/OneShotEffect.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"

namespace game {

void OneShotEffect::OnStart() { eng::Destroy(&Object(), Lifetime); }

void OneShotEffect::Bind(eng::TypeBuilder<OneShotEffect>& type) {
  NL_FIELD(type, Lifetime);
}

}  // namespace game
