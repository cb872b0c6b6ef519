/*
 * Hands values to an animation controller once a scan of its parameters has found one that fits. A
 * value without a match is dropped with no message, so a misspelled name shows only as an
 * animation that does not react.
 */
#include "kit/KitAnimator.h"

namespace game {

void KitAnimator::UpdateAnimatorBool(eng::AnimationController& controller, std::string_view name, bool value) {
  if (HasParameterOfType(controller, name, eng::ParamType::Bool)) controller.SetBool(name, value);
}

void KitAnimator::UpdateAnimatorFloat(eng::AnimationController& controller, std::string_view name, float value) {
  if (HasParameterOfType(controller, name, eng::ParamType::Float)) controller.SetFloat(name, value);
}

void KitAnimator::UpdateAnimatorInteger(eng::AnimationController& controller, std::string_view name, int value) {
  if (HasParameterOfType(controller, name, eng::ParamType::Int)) controller.SetInteger(name, value);
}

void KitAnimator::SetAnimatorTrigger(eng::AnimationController& controller, std::string_view name) {
  if (HasParameterOfType(controller, name, eng::ParamType::Trigger)) controller.SetTrigger(name);
}

// Both name and type must match: a Float sent to a parameter declared as Int counts as absent and
// is not converted.
bool KitAnimator::HasParameterOfType(const eng::AnimationController& controller, std::string_view name,
                                     eng::ParamType type) {
  for (const eng::ParamInfo& parameter : controller.Parameters())
    if (parameter.type == type && parameter.name == name) return true;
  return false;
}

}  // namespace game
