#pragma once
// A hazard that one shield holds off: the cat's own collider touching it with
// any other shield up is killed, on every physics step of the overlap.
#include "hazards/Hazard.h"

namespace game {

class ShieldHazard : public Hazard {
 public:
  ShieldType shieldWith = ShieldType::Rain;

  void CollisionWithPlayer(eng::Collider& other) override;
  HazardAnswer Answer() const override { return {HazardAnswer::Action::Shield, shieldWith}; }

  static void Bind(eng::TypeBuilder<ShieldHazard>& type);
};

}  // namespace game
