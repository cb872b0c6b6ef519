#include "world/VerticalAnimator.h"

#include <algorithm>
#include <cstdio>

#include "platform/animation/AnimationController.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"

namespace game {

// i / (n - 1) straight, rather than through sizeY, which at 0 would give 0/0;
// a single controller starts at the beginning like the first of many.
float VerticalAnimator::StartTime(size_t i, size_t n) {
  if (n <= 1) return 0;
  return std::clamp(float(i) / float(n - 1), 0.0f, 1.0f);
}

void VerticalAnimator::OnEnable() {
  const size_t n = SubAnimators.size();
  for (size_t i = 0; i < n; ++i) {
    eng::AnimationController* controller = SubAnimators[i].Get();
    if (!controller) continue;
    controller->Object().SetActive(true);
    controller->SetEnabled(true);
    const float start = StartTime(i, n);
    controller->Play("rain", 0, start);
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(start));
    eng::Log::Info(text, &Object());
  }
}

void VerticalAnimator::OnDisable() {
  for (auto& entry : SubAnimators)
    if (eng::AnimationController* controller = entry.Get()) controller->SetEnabled(false);
}

void VerticalAnimator::Bind(eng::TypeBuilder<VerticalAnimator>& type) {
  NL_FIELD(type, SubAnimators);
  NL_FIELD(type, sizeY);
}

}  // namespace game
