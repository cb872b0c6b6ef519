#pragma once
// Advances every running animation controller once a frame, at the animation
// step (after the timed sequences, before drawing), on scaled time. Add one to
// the engine; controllers join it while they are enabled on an active object.
#include <cstddef>
#include <vector>

#include "platform/EngineSystem.h"

namespace eng {

class AnimationController;

// One engine's running controllers (see base/Service.h). A controller leaving
// in the middle of a frame leaves a gap, closed after the walk, so that the
// walk never skips or repeats one.
struct LiveControllers {
  std::vector<AnimationController*> controllers;
  bool gaps = false;
};

class AnimationSystem : public EngineSystem {
 public:
  void Animate(float delta) override;

  // Controllers running now.
  static size_t LiveCount();

 private:
  friend class AnimationController;
  static void Enlist(AnimationController& controller);
  static void Unlist(AnimationController& controller);
};

}  // namespace eng
