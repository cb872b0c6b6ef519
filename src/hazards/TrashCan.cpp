/*
 * Kills the cat that CatOf finds for the collider, without consulting its shield.
 */
#include "hazards/TrashCan.h"

#include "player/CatCharacter.h"

namespace game {

void TrashCan::CollisionWithPlayer(eng::Collider& other) {
  if (CatCharacter* cat = CatOf(other)) KillCat(*cat);
}

void TrashCan::Bind(eng::TypeBuilder<TrashCan>&) {}

}  // namespace game
