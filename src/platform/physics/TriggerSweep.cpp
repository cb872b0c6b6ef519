/*
 * Finds overlaps that involve a trigger between colliders on static and kinematic bodies, for
 * which Box2D makes no contacts. Collect has Gather list the candidates, sorts them by left edge
 * and sweeps along x, and Meet decides each pair that overlaps there. Hits are appended to the
 * caller's list, which already holds Box2D's own pairs.
 */
#include "platform/physics/TriggerSweep.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BoxCollider.h"
#include "platform/scene/SceneObject.h"

namespace eng {

namespace {

// A box turned by a multiple of a quarter turn is its own bounding box.
bool Upright(float angle) { return std::abs(std::sin(2 * angle)) < 1e-5f; }

bool SameStaticThing(const SceneObject& a, const SceneObject& b) {
  return &a == &b || a.IsDescendantOf(&b) || b.IsDescendantOf(&a);
}

}  // namespace

bool TriggerSweep::Gather(const SlotTables& slots) {
  entries_.clear();
  bool anyTrigger = false;
  for (uint32_t i = 0; i < slots.colliders.size(); ++i) {
    const ColliderSlot& s = slots.colliders[i];
    if (!s.collider || !s.fixture) continue;
    const b2Body* body = s.fixture->GetBody();
    // Box2D already pairs dynamic bodies with everything, so listing them here would report those
    // pairs twice.
    if (body->GetType() == b2_dynamicBody) continue;
    Entry e;
    // A static body's proxy box is where the body is; a kinematic body's spans
    // its whole step, so measure its shape where it is now.
    if (body->GetType() == b2_staticBody) e.box = s.fixture->GetAABB(0);
    else s.fixture->GetShape()->ComputeAABB(&e.box, body->GetTransform(), 0);
    e.fixture = s.fixture;
    e.slot = i;
    e.trigger = s.shape.trigger;
    e.isStatic = s.body < 0;
    // The shape's angle is relative to its body, so the world angle is the sum of both.
    e.upright = Upright(body->GetAngle() + s.shape.angle);
    anyTrigger |= e.trigger;
    entries_.push_back(e);
  }
  return anyTrigger;
}

// Expects a pair that already overlaps in x, so only y is compared here. Cheap rejections come
// first and the exact shape test last.
bool TriggerSweep::Meet(const Entry& a, const Entry& b, const SlotTables& slots,
                        const LayerContactFilter& filter) const {
  if (!a.trigger && !b.trigger) return false;
  if (a.fixture->GetBody() == b.fixture->GetBody()) return false;
  if (a.box.lowerBound.y > b.box.upperBound.y || b.box.lowerBound.y > a.box.upperBound.y) return false;
  if (!filter.Meet(LayerOfFixture(a.fixture), LayerOfFixture(b.fixture))) return false;
  // Static colliders on one object, or on an object and its ancestor, don't count as meeting;
  // siblings still do.
  if (a.isStatic && b.isStatic &&
      SameStaticThing(slots.colliders[a.slot].collider->Object(), slots.colliders[b.slot].collider->Object()))
    return false;
  if (a.upright && b.upright) return true;  // the boxes overlap on both axes already
  // A turned box leaves empty corners in its bounding box, so overlapping bounds don't prove
  // contact.
  return b2TestOverlap(a.fixture->GetShape(), 0, b.fixture->GetShape(), 0, a.fixture->GetBody()->GetTransform(),
                       b.fixture->GetBody()->GetTransform());
}

void TriggerSweep::Collect(const SlotTables& slots, const LayerContactFilter& filter, std::vector<ContactPair>& out) {
  // Without a trigger no pair can pass Meet, so the sort and sweep are skipped.
  if (!Gather(slots)) return;
  std::sort(entries_.begin(), entries_.end(),
            [](const Entry& a, const Entry& b) { return a.box.lowerBound.x < b.box.lowerBound.x; });
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& a = entries_[i];
    // The sort lets the scan stop at the first box starting past a's right edge: if a spans 0 to
    // 2, a box starting at 1 is tested and one at 3 ends the loop.
    for (size_t j = i + 1; j < entries_.size() && entries_[j].box.lowerBound.x <= a.box.upperBound.x; ++j) {
      const Entry& b = entries_[j];
      if (Meet(a, b, slots, filter)) out.push_back(ContactPair::Of(a.slot, b.slot, true));
    }
  }
}

}  // namespace eng
