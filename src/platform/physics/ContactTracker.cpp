/*
 * Compares the sorted pairs of this step with those of the step before and turns the difference
 * into queued events, which are then delivered to the components of both parties. Update and
 * Forget both add to the one queue and call Drain; when a handler causes a nested call, that call
 * only queues and the outer drain delivers. Each side of an event records its slot's generation,
 * which shows at delivery whether the collider has left since.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>

#include "platform/physics/BoxCollider.h"
#include "platform/scene/World.h"

namespace eng {

namespace {

// The phase is the integer value of Phase, so the columns must stay in the order Begin, Continue,
// End.
const char* HookName(bool trigger, int phase) {
  static const char* const kNames[2][3] = {
      {"OnCollisionBegin", "OnCollisionContinue", "OnCollisionEnd"},
      {"OnTriggerBegin", "OnTriggerContinue", "OnTriggerEnd"}};
  return kNames[trigger ? 1 : 0][phase];
}

bool ByKey(const ContactPair& a, const ContactPair& b) { return a.key < b.key; }
bool SameKey(const ContactPair& a, const ContactPair& b) { return a.key == b.key; }

}  // namespace

ContactTracker::ContactTracker(const SlotTables& slots) : slots_(slots) {
  touching_.reserve(256);
  events_.reserve(256);
}

// Reads the slot tables as they are now, so the slot must still hold its collider; Forget cannot
// use this for the one that left.
ContactTracker::Side ContactTracker::SideOf(uint32_t slot) const {
  const ColliderSlot& s = slots_.colliders[slot];
  return {s.collider, slots_.BodyObjectOf(s), slot, s.generation};
}

void ContactTracker::Queue(Phase phase, const ContactPair& pair) {
  events_.push_back({phase, pair.trigger, false, SideOf(pair.First()), SideOf(pair.Second())});
}

void ContactTracker::Update(std::vector<ContactPair>& touching) {
  std::sort(touching.begin(), touching.end(), ByKey);
  // unique only drops neighbours, so the sort has to come first. Keys ignore the trigger flag, so
  // two slots keep a single entry whatever the flags say.
  touching.erase(std::unique(touching.begin(), touching.end(), SameKey), touching.end());
  // Both lists are sorted: one merge finds what began, continued and ended.
  size_t i = 0, j = 0;
  // With old keys 3, 5 and new keys 5, 8 this queues End for 3, Continue for 5 and Begin for 8.
  while (i < touching_.size() || j < touching.size()) {
    if (j == touching.size() || (i < touching_.size() && touching_[i].key < touching[j].key)) {
      Queue(Phase::End, touching_[i++]);
    } else if (i == touching_.size() || touching[j].key < touching_[i].key) {
      Queue(Phase::Begin, touching[j++]);
    } else {
      touching[j].trigger = touching_[i].trigger;  // a contact keeps the kind it began with
      Queue(Phase::Continue, touching[j]);
      ++i, ++j;
    }
  }
  // The new list must be in place before delivery, because a Forget during the drain searches and
  // shrinks touching_. The caller's vector gets the old list's storage for reuse.
  touching_.swap(touching);
  Drain();
}

void ContactTracker::Forget(uint32_t slot, uint32_t generation, Collider& collider, SceneObject* bodyObject) {
  const Side gone{&collider, bodyObject, slot, generation};
  size_t kept = 0;
  // Compacts in place: kept never passes i, so pairs are overwritten only after they were read,
  // and the order by key survives.
  for (size_t i = 0; i < touching_.size(); ++i) {
    const ContactPair pair = touching_[i];
    if (!pair.Has(slot)) {
      touching_[kept++] = pair;
      continue;
    }
    // A contact whose begin is still queued never started for anyone: drop both.
    if (CancelPendingBegin(pair.key)) continue;
    const uint32_t other = pair.First() == slot ? pair.Second() : pair.First();
    events_.push_back({Phase::End, pair.trigger, false, gone, SideOf(other)});
  }
  touching_.resize(kept);
  Drain();
}

// The search starts at next_, so a begin already taken for delivery is not found and its contact
// gets a proper end. The event is flagged rather than erased, which keeps the queue's indices
// valid.
bool ContactTracker::CancelPendingBegin(uint64_t key) {
  for (size_t i = next_; i < events_.size(); ++i) {
    Event& e = events_[i];
    if (e.phase != Phase::Begin || e.cancelled) continue;
    if (ContactPair::Of(e.a.slot, e.b.slot, e.trigger).key != key) continue;
    e.cancelled = true;
    return true;
  }
  return false;
}

void ContactTracker::Drain() {
  if (draining_) return;  // the running drain delivers what was added
  draining_ = true;
  while (next_ < events_.size()) {
    const Event e = events_[next_++];  // a copy: handlers may add events
    Deliver(e);
  }
  // List and index are reset together, only once handlers have stopped adding events.
  events_.clear();
  next_ = 0;
  draining_ = false;
}

void ContactTracker::Deliver(const Event& e) {
  if (e.cancelled) return;
  // A begin or continue whose collider left before its turn is void (the
  // leaving collider's end was queued instead). Once started, an event
  // reaches both parties.
  if (e.phase != Phase::End && !(slots_.ColliderLive(e.a.slot, e.a.generation) &&
                                 slots_.ColliderLive(e.b.slot, e.b.generation)))
    return;
  DeliverToParty(e, e.a, *e.b.collider);
  DeliverToParty(e, e.b, *e.a.collider);
}

void ContactTracker::DeliverToParty(const Event& e, const Side& party, Collider& other) {
  SceneObject& own = party.collider->Object();
  DeliverToObject(own, e, other);
  if (party.bodyObject && party.bodyObject != &own) DeliverToObject(*party.bodyObject, e, other);
}

void ContactTracker::DeliverToObject(SceneObject& object, const Event& e, Collider& other) {
  const int phase = int(e.phase);
  const char* hook = HookName(e.trigger, phase);
  for (size_t i = 0; i < object.ComponentCount(); ++i) {
    // Tested again for every component, since the hook just run may have destroyed or deactivated
    // the object. The count is read anew each round for the same reason.
    if (object.Destroyed() || !object.ActiveInScene()) return;
    Component& c = *object.ComponentAt(i);
    if (!c.ActiveAndEnabled()) continue;
    object.GetWorld().Guarded(c, hook, [&] {
      if (e.trigger) {
        if (e.phase == Phase::Begin) c.OnTriggerBegin(other);
        else if (e.phase == Phase::Continue) c.OnTriggerContinue(other);
        else c.OnTriggerEnd(other);
      } else {
        if (e.phase == Phase::Begin) c.OnCollisionBegin(other);
        else if (e.phase == Phase::Continue) c.OnCollisionContinue(other);
        else c.OnCollisionEnd(other);
      }
    });
  }
}

}  // namespace eng
