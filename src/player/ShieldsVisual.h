#pragma once
// The cat's shield display: one animated shield object per shield type under
// this object, exactly one of them active. Switching keeps the idle
// animation's phase; a hazard touching the active shield plays one impact
// animation and one sound per contact.
#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eng {
class AnimationController;
class AudioSource;
}  // namespace eng

namespace game {

class ShieldsVisual : public eng::Component {
 public:
  // One controller per shield type, indexed by the numeric shield type; each
  // sits on its own child object.
  std::vector<eng::Ref<eng::AnimationController>> Shields;
  eng::Ref<eng::AudioSource> sound;  // impact sound, may be none
  int32_t m_activeIndex = 0;         // stored in the template

  int32_t activeIndex() const { return m_activeIndex; }
  // Clamps to the list and switches; the index already active changes nothing.
  void SetActiveIndex(int32_t value);
  void SwitchShields(int32_t index);

  void PlayShieldImpact();
  void StopShieldImpact();

  static void Bind(eng::TypeBuilder<ShieldsVisual>& type);

 private:
  void SwitchShields(int32_t newIndex, int32_t oldIndex);
  // The controller at an index, or nullptr when the index is outside the list.
  eng::AnimationController* ShieldAt(int32_t index) const;
};

}  // namespace game
