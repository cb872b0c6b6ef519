/*
 * Answers Box2D's contact question from a table of layer bits and edits that table.
 */
#include "platform/physics/LayerContactFilter.h"

#include "platform/physics/PhysicsSlots.h"

namespace eng {

bool LayerContactFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  return Meet(LayerOfFixture(a), LayerOfFixture(b));
}

// Both rows change together, so Meet gives the same answer in either order: switching off 2 and 5
// clears bit 5 of row 2 and bit 2 of row 5. Both layers must be valid.
bool LayerContactFilter::Set(int a, int b, bool meet) {
  if (Meet(a, b) == meet) return false;
  if (meet) {
    rows_[size_t(a)] |= 1u << b;
    rows_[size_t(b)] |= 1u << a;
  } else {
    rows_[size_t(a)] &= ~(1u << b);
    rows_[size_t(b)] &= ~(1u << a);
  }
  return true;
}

}  // namespace eng
