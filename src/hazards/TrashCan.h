#pragma once
// A trash can: kills the cat whatever its shield; only a jump gets past it.
#include "hazards/Hazard.h"

namespace game {

class TrashCan : public Hazard {
 public:
  void Trigger(eng::Collider& other) override { CollisionWithPlayer(other); }
  void CollisionWithPlayer(eng::Collider& other) override;
  HazardAnswer Answer() const override { return {HazardAnswer::Action::Jump}; }

  static void Bind(eng::TypeBuilder<TrashCan>& type);

 protected:
  bool TakesContactEnds() const override { return false; }
};

}  // namespace game
