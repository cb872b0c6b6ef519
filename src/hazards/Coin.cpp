/*
 * Adds the picked coin's points through the game manager; without one, they are dropped.
 */
#include "hazards/Coin.h"

#include "core/GameManagerCat.h"

namespace game {

void Coin::ObjectPicked() {
  if (GameManagerCat* game = GameManagerCat::Instance().Get()) game->AddPoints(float(PointsToAdd));
}

void Coin::Bind(eng::TypeBuilder<Coin>& type) { NL_FIELD(type, PointsToAdd); }

}  // namespace game
