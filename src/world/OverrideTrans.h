#pragma once
// Corrects its object a frame after each activation: the chosen world
// position axes and, optionally, the local scale are set to fixed values.
// Placed on a pooled copy, it overrides what the spawner gave it.
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Sequence.h"

namespace game {

class OverrideTrans : public eng::Component {
 public:
  bool posOverrideX = false, posOverrideY = false, posOverrideZ = false;
  bool doScaleOverride = false;
  eng::Vec3 posOverride{0, 0, 0};
  eng::Vec3 scaleOverride{1, 1, 1};

  void OnEnable() override;
  void OnDisable() override;

  static void Bind(eng::TypeBuilder<OverrideTrans>& type);

 private:
  eng::Sequence OverrideNextFrame();
  void Apply();
};

}  // namespace game
