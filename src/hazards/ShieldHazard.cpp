#include "hazards/ShieldHazard.h"

#include "player/CatCharacter.h"

namespace game {

void ShieldHazard::CollisionWithPlayer(eng::Collider& other) {
  CatCharacter* cat = CatOf(other);
  if (!cat) return;
  if (cat->ActiveShield() != shieldWith) KillCat(*cat);
}

const char* ShieldHazard::Needs() const {
  const int i = int(shieldWith);
  return i >= 0 && i < 3 ? eng::EnumNames<ShieldType>::kNames[i] : "?";
}

void ShieldHazard::Bind(eng::TypeBuilder<ShieldHazard>& type) { NL_FIELD(type, shieldWith); }

}  // namespace game
