#pragma once
// A speed bonus: the level runs faster for a while.
#include "hazards/PickableObject.h"

namespace game {

class SpeedBonus : public PickableObject {
 public:
  float SpeedFactor = 2;
  float EffectDuration = 5;  // seconds

  void ObjectPicked() override;

  static void Bind(eng::TypeBuilder<SpeedBonus>& type);
};

}  // namespace game
