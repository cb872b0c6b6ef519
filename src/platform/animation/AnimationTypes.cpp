/*
 * Adds the animation controller component and its binding function to the type registry as
 * "AnimationController".
 */
#include "platform/animation/AnimationTypes.h"

#include "platform/animation/AnimationController.h"
#include "platform/scene/TypeRegistry.h"

namespace eng {

void RegisterAnimationTypes() {
  auto& types = TypeRegistry::Get();
  types.Add<AnimationController>("AnimationController", &AnimationController::Bind);
}

}  // namespace eng
