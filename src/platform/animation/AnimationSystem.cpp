#include "platform/animation/AnimationSystem.h"

#include <exception>
#include <vector>

#include "platform/animation/AnimationController.h"
#include "platform/base/Service.h"
#include "platform/scene/World.h"

namespace eng {

namespace {

using LiveList = LiveControllers;

LiveList& Live() { return ServiceSlot<LiveControllers>::Get("the running animations"); }

}  // namespace

void AnimationSystem::Animate(float delta) {
  LiveList& live = Live();
  // Controllers that join during the walk start with the next frame.
  const size_t count = live.controllers.size();
  for (size_t i = 0; i < count; ++i) {
    AnimationController* c = live.controllers[i];
    if (!c) continue;
    try {
      c->Advance(delta);
    } catch (const std::exception& e) {
      World::ReportError(c, "animation", e.what());
    }
  }
  if (!live.gaps) return;
  size_t kept = 0;
  for (AnimationController* c : live.controllers) {
    if (!c) continue;
    c->systemSlot_ = int(kept);
    live.controllers[kept++] = c;
  }
  live.controllers.resize(kept);
  live.gaps = false;
}

size_t AnimationSystem::LiveCount() {
  size_t n = 0;
  for (AnimationController* c : Live().controllers) n += c ? 1 : 0;
  return n;
}

void AnimationSystem::Enlist(AnimationController& controller) {
  if (controller.systemSlot_ >= 0) return;
  controller.systemSlot_ = int(Live().controllers.size());
  Live().controllers.push_back(&controller);
}

void AnimationSystem::Unlist(AnimationController& controller) {
  if (controller.systemSlot_ < 0) return;
  Live().controllers[size_t(controller.systemSlot_)] = nullptr;
  controller.systemSlot_ = -1;
  Live().gaps = true;
}

}  // namespace eng
