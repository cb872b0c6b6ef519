#pragma once
// Turns the pairs of colliders that touch after each step into begin,
// continue and end calls on the components of both parties, and ends the
// contacts of a collider that leaves the simulation.
//
// Calls are queued and then delivered, so a contact handler may enable,
// disable or destroy anything: a queued call whose collider has left since is
// dropped, and the leaving collider's contacts end once, for the parties that
// remain. A party is the collider's object and, when it is another object,
// the object of the body the collider belongs to; an inactive or destroyed
// object gets nothing.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/PhysicsSlots.h"

namespace eng {

class Collider;

// Two collider slots, the lower one in the high half of the key.
struct ContactPair {
  uint64_t key = 0;
  bool trigger = false;
  static ContactPair Of(uint32_t a, uint32_t b, bool trigger) {
    if (a > b) std::swap(a, b);
    return {uint64_t(a) << 32 | b, trigger};
  }
  uint32_t First() const { return uint32_t(key >> 32); }
  uint32_t Second() const { return uint32_t(key); }
  bool Has(uint32_t slot) const { return First() == slot || Second() == slot; }
};

class ContactTracker {
 public:
  explicit ContactTracker(const SlotTables& slots);

  // Takes this step's touching pairs (in any order, repeats allowed; the
  // vector is reused) and delivers what changed and what continues.
  void Update(std::vector<ContactPair>& touching);
  // A collider left the simulation (its slot is already released): the
  // contacts it had end now.
  void Forget(uint32_t slot, uint32_t generation, Collider& collider, SceneObject* bodyObject);
  size_t TouchingCount() const { return touching_.size(); }

 private:
  enum class Phase : uint8_t { Begin, Continue, End };
  struct Side {
    Collider* collider;
    SceneObject* bodyObject;
    uint32_t slot;
    uint32_t generation;
  };
  struct Event {
    Phase phase;
    bool trigger;
    bool cancelled;
    Side a, b;
  };

  Side SideOf(uint32_t slot) const;
  void Queue(Phase phase, const ContactPair& pair);
  bool CancelPendingBegin(uint64_t key);
  void Drain();
  void Deliver(const Event& e);
  void DeliverToParty(const Event& e, const Side& party, Collider& other);
  void DeliverToObject(SceneObject& object, const Event& e, Collider& other);

  const SlotTables& slots_;
  std::vector<ContactPair> touching_;  // sorted by key
  std::vector<Event> events_;
  size_t next_ = 0;  // the next event to deliver
  bool draining_ = false;
};

}  // namespace eng
