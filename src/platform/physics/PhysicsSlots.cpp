/*
 * Turns a collider slot's body index into a scene object; negative indexes give nullptr.
 */
#include "platform/physics/PhysicsSlots.h"

#include "platform/physics/PhysicsBody.h"

namespace eng {

SceneObject* SlotTables::BodyObjectOf(const ColliderSlot& slot) const {
  if (slot.body < 0) return nullptr;
  return &bodies[size_t(slot.body)].body->Object();
}

}  // namespace eng
