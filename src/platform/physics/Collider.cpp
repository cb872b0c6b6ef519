/*
 * Registers the trigger flag as a field, with its former name.
 */
#include "platform/physics/Collider.h"

#include "platform/scene/TypeRegistry.h"

namespace eng {

void Collider::Bind(TypeBuilder<Collider>& type) {
  NL_FIELD(type, isTrigger).FormerlyNamed("IsTrigger");
}

}  // namespace eng
