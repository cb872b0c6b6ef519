#pragma once
// Starts a row of rain animations in a staggered wave: the first at the start
// of its cycle, the last at the end, the others evenly between.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"

namespace eng {
class AnimationController;
}

namespace game {

class VerticalAnimator : public eng::Component {
 public:
  std::vector<eng::Ref<eng::AnimationController>> SubAnimators;
  float sizeY = 100;

  void OnEnable() override;
  void OnDisable() override;

  // Where controller i of n starts in its cycle.
  static float StartTime(size_t i, size_t n);

  static void Bind(eng::TypeBuilder<VerticalAnimator>& type);
};

}  // namespace game
