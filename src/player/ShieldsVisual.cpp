/*
 * Keeps one shield of the list showing and drives its impact animation. A switch goes through
 * SetActiveIndex, which stores the index before the private SwitchShields swaps the objects. The
 * impact calls act on the stored index alone and check the controller's current state first.
 */
#include "player/ShieldsVisual.h"

#include <algorithm>

#include "platform/animation/AnimationController.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"

namespace game {

namespace {
constexpr const char* kIdleState = "shield_idle";
constexpr const char* kImpactState = "shield_impact";
constexpr const char* kImpactParameter = "shield_impact";
}  // namespace

void ShieldsVisual::SetActiveIndex(int32_t value) {
  if (value == m_activeIndex) return;
  // An empty display has nothing to clamp to and nothing to show.
  if (Shields.empty()) return;
  int32_t oldIndex = m_activeIndex;
  // With three shields, 5 becomes 2 and -1 becomes 0, so the new index can be used below without a
  // check.
  m_activeIndex = std::clamp<int32_t>(value, 0, int32_t(Shields.size()) - 1);
  SwitchShields(m_activeIndex, oldIndex);
}

void ShieldsVisual::SwitchShields(int32_t index) { SetActiveIndex(index); }

void ShieldsVisual::SwitchShields(int32_t newIndex, int32_t oldIndex) {
  eng::AnimationController& next = *Shields[size_t(newIndex)];
  // A stored index outside the list has no old shield to take the phase from.
  eng::AnimationController* previous = ShieldAt(oldIndex);
  float phase = 0;
  // Read before the old object is deactivated below. If its animation stood at 0.4, the new
  // shield's idle starts at 0.4 too.
  if (previous && previous->ActiveAndEnabled()) phase = previous->CurrentState(0).normalizedTime;
  if (previous) previous->Object().SetActive(false);
  next.Object().SetActive(true);
  next.CrossFade(kIdleState, 0, 0, phase);
}

void ShieldsVisual::PlayShieldImpact() {
  eng::AnimationController* shield = ShieldAt(m_activeIndex);
  // Once the impact state is running, further calls restart neither the animation nor the sound.
  if (!shield || !shield->CurrentState(0).IsName(kIdleState)) return;
  shield->SetBool(kImpactParameter, true);
  if (sound) sound->Play();
}

void ShieldsVisual::StopShieldImpact() {
  eng::AnimationController* shield = ShieldAt(m_activeIndex);
  if (!shield || !shield->CurrentState(0).IsName(kImpactState)) return;
  shield->SetBool(kImpactParameter, false);
}

eng::AnimationController* ShieldsVisual::ShieldAt(int32_t index) const {
  // m_activeIndex is also a bound field, so a stored value can arrive here without having been
  // clamped.
  if (index < 0 || size_t(index) >= Shields.size()) return nullptr;
  return &*Shields[size_t(index)];
}

}  // namespace game

namespace game {

void ShieldsVisual::Bind(eng::TypeBuilder<ShieldsVisual>& type) {
  NL_FIELD(type, Shields);
  NL_FIELD(type, sound);
  NL_FIELD(type, m_activeIndex);
  // The cast picks the public one-argument overload, as the bare name would be ambiguous.
  type.Op("SwitchShields", static_cast<void (ShieldsVisual::*)(int32_t)>(&ShieldsVisual::SwitchShields));
  NL_OP(type, PlayShieldImpact);
  NL_OP(type, StopShieldImpact);
}

}  // namespace game
