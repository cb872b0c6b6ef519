#pragma once
// The trigger pairs Box2D leaves out. Box2D makes contacts only where a
// dynamic body takes part, but a trigger meets whatever it overlaps: a
// script-moved trigger meets the static ground and other moved triggers. This
// pass sorts the boxes of the colliders on static and kinematic bodies along x
// and sweeps them for overlapping pairs with at least one trigger.
//
// Static colliders of one object tree (an object and its descendants) form one
// static thing, as colliders under a body form one body: they never meet.
#include <cstdint>
#include <vector>

#include "platform/physics/ContactTracker.h"
#include "platform/physics/LayerContactFilter.h"
#include "platform/physics/PhysicsSlots.h"

namespace eng {

class TriggerSweep {
 public:
  TriggerSweep() { entries_.reserve(256); }
  // Appends the touching pairs among colliders on non-dynamic bodies.
  void Collect(const SlotTables& slots, const LayerContactFilter& filter, std::vector<ContactPair>& out);

 private:
  struct Entry {
    b2AABB box;
    const b2Fixture* fixture;
    uint32_t slot;
    bool trigger;
    bool isStatic;   // a collider without a body
    bool upright;    // its box is aligned with the axes, so its AABB is exact
  };
  bool Gather(const SlotTables& slots);
  bool Meet(const Entry& a, const Entry& b, const SlotTables& slots, const LayerContactFilter& filter) const;

  std::vector<Entry> entries_;
};

}  // namespace eng
