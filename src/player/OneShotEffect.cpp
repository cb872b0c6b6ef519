#include "player/OneShotEffect.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"

namespace game {

void OneShotEffect::OnStart() { eng::Destroy(&Object(), Lifetime); }

void OneShotEffect::RegisterType() {
  eng::TypeRegistry::Get().Add<OneShotEffect>("OneShotEffect",
                                              [](auto& type) { type.Field("Lifetime", &OneShotEffect::Lifetime); });
}

}  // namespace game
