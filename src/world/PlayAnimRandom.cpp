/*
 * Runs an endless sequence that sets an animation trigger after random waits. Creation settles
 * which controller is used, enabling starts the sequence if there is one, and disabling stops it,
 * so each enabling begins with a fresh draw.
 */
#include "world/PlayAnimRandom.h"

#include "platform/animation/AnimationController.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/scene/SceneObject.h"

namespace game {

void PlayAnimRandom::OnCreate() {
  // A controller on the same object wins over the one bound in the scene.
  if (auto* own = Get<eng::AnimationController>()) animator = own;
  if (!animator)
    eng::Log::Warning("The random flicker of " + Name() + " has no animation controller: it never plays", &Object());
}

void PlayAnimRandom::OnEnable() {
  if (animator) StartSequence(FlickRandomly());
}

void PlayAnimRandom::OnDisable() { StopAllSequences(); }

// A wait of 0 still lasts a frame, so zero times give a trigger a frame.
eng::Sequence PlayAnimRandom::FlickRandomly() {
  for (;;) {
    float wait = 0;
    int times = 0;
    while (times == 0) {
      wait = eng::Random::Range(minTime, maxTime);
      // A draw of 0 is dropped along with its wait. Times 2 with a wait of 0.4 fires after 0.4 and
      // 0.8 seconds.
      times = eng::Random::Range(0, 3);
    }
    for (int i = 0; i < times; ++i) {
      co_await eng::Wait(wait);
      if (eng::AnimationController* controller = animator.Get()) controller->SetTrigger("play_flick");
    }
  }
}

void PlayAnimRandom::Bind(eng::TypeBuilder<PlayAnimRandom>& type) {
  NL_FIELD(type, animator);
  NL_FIELD(type, minTime);
  NL_FIELD(type, maxTime);
  NL_FIELD(type, isPlaying);
}

}  // namespace game
