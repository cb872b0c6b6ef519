/*
 * Registers the type without any fields; the cast marks the parameter as used.
 */
#include "world/ShowBounds.h"

namespace game {

void ShowBounds::Bind(eng::TypeBuilder<ShowBounds>& type) { (void)type; }

}  // namespace game
