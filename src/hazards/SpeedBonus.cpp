/*
 * Speeds the level up for a while when PickableObject::TriggerEnter reports the pickup; without a
 * level manager nothing is applied.
 */
#include "hazards/SpeedBonus.h"

#include "core/LevelManagerCat.h"

namespace game {

void SpeedBonus::ObjectPicked() {
  if (LevelManagerCat* level = LevelManagerCat::Instance().Get()) level->TemporarilyMultiplySpeed(SpeedFactor, EffectDuration);
}

void SpeedBonus::Bind(eng::TypeBuilder<SpeedBonus>& type) {
  NL_FIELD(type, SpeedFactor);
  NL_FIELD(type, EffectDuration);
}

}  // namespace game
