/*
 * Judges a player contact by comparing the cat's active shield with shieldWith; CatOf filters out
 * everything but the cat.
 */
#include "hazards/ShieldHazard.h"

#include "player/CatCharacter.h"

namespace game {

void ShieldHazard::CollisionWithPlayer(eng::Collider& other) {
  CatCharacter* cat = CatOf(other);
  if (!cat) return;
  if (cat->ActiveShield() != shieldWith) KillCat(*cat);
}

void ShieldHazard::Bind(eng::TypeBuilder<ShieldHazard>& type) { NL_FIELD(type, shieldWith); }

}  // namespace game
