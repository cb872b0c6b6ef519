#include "platform/animation/AnimationTypes.h"

#include "platform/animation/AnimationController.h"
#include "platform/scene/TypeRegistry.h"

namespace eng {

void RegisterAnimationTypes() {
  TypeRegistry::Get().Add<AnimationController>("AnimationController", [](TypeBuilder<AnimationController>& b) {
    b.Field("controller", &AnimationController::controller);
    b.Op("SetTrigger", &AnimationController::SetTrigger);
    b.Op("ResetTrigger", &AnimationController::ResetTrigger);
  });
}

}  // namespace eng
