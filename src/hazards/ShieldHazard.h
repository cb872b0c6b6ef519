#pragma once
// A hazard that one shield holds off: the cat's own collider touching it with
// any other shield up is killed, on every physics step of the overlap.
#include "hazards/Hazard.h"
#include "player/ShieldType.h"

namespace game {

class ShieldHazard : public Hazard {
 public:
  ShieldType shieldWith = ShieldType::Rain;

  void CollisionWithPlayer(eng::Collider& other) override;

  static void Bind(eng::TypeBuilder<ShieldHazard>& type);

 protected:
  const char* Needs() const override;
};

}  // namespace game
