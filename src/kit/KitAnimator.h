#pragma once
// Sets animation parameters only when the controller has a parameter of that
// name and type, so characters whose controllers lack one simply get no update.
#include <string_view>

#include "platform/animation/AnimationController.h"

namespace game {

class KitAnimator {
 public:
  static void UpdateAnimatorBool(eng::AnimationController& controller, std::string_view name, bool value);
  static void UpdateAnimatorFloat(eng::AnimationController& controller, std::string_view name, float value);
  static void UpdateAnimatorInteger(eng::AnimationController& controller, std::string_view name, int value);
  static void SetAnimatorTrigger(eng::AnimationController& controller, std::string_view name);
  // A linear scan of the parameter list, the type compared first.
  static bool HasParameterOfType(const eng::AnimationController& controller, std::string_view name,
                                 eng::ParamType type);
};

}  // namespace game
