/*
 * Registers the two chain offsets and the setup flag as fields.
 */
#include "world/LinkedSpawnedObject.h"

namespace game {

void LinkedSpawnedObject::Bind(eng::TypeBuilder<LinkedSpawnedObject>& type) {
  NL_FIELD(type, In);
  NL_FIELD(type, Out);
  NL_FIELD(type, InOutSetup);
}

}  // namespace game
