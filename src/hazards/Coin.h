#pragma once
// A coin: points for the character that collects it.
#include <cstdint>

#include "hazards/PickableObject.h"

namespace game {

class Coin : public PickableObject {
 public:
  int32_t PointsToAdd = 10;

  void ObjectPicked() override;

  static void Bind(eng::TypeBuilder<Coin>& type);
};

}  // namespace game
