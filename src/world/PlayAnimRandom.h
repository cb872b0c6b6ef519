#pragma once
// Fires the animation trigger "play_flick" at random: bursts of one or two,
// all triggers of a burst the same random wait apart, for as long as the
// object is active (a lamp's flickering glow).
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Sequence.h"

namespace eng {
class AnimationController;
}

namespace game {

class PlayAnimRandom : public eng::Component {
 public:
  eng::Ref<eng::AnimationController> animator;
  float minTime = 0, maxTime = 0;  // seconds between triggers of a burst
  bool isPlaying = true;            // kept for scenes; no rule reads it

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Bind(eng::TypeBuilder<PlayAnimRandom>& type);

 private:
  eng::Sequence FlickRandomly();
};

}  // namespace game
