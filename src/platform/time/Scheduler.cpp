/*
 * Runs sequences as coroutines held in generation-checked slots. Start claims a slot and resumes
 * the coroutine at once; a wait queues its slot, generation and handle, and a later frame step
 * resumes that entry until Finish frees the slot. BeginFrame has to come first in a frame, since
 * it sets the clock and hands last frame's waits to RunSequences. slots_ and links_ are parallel
 * tables that grow together, and resumed code may start sequences and move both, so no reference
 * into them may be held across a resume.
 */
#include "platform/time/Scheduler.h"

#include <utility>

#include <stdexcept>

#include "platform/time/Sequence.h"

namespace eng {

Scheduler::Scheduler() {
  current_ = this;
  slots_.reserve(256);
  links_.reserve(256);
  owners_.reserve(256);
  nextFrame_.reserve(256);
  nextFrameNow_.reserve(256);
  dueNext_.reserve(256);
  dueNow_.reserve(256);
  endOfFrame_.reserve(64);
  endOfFrameNow_.reserve(64);
}

Scheduler::~Scheduler() {
  for (uint32_t s = 0; s < slots_.size(); ++s)
    if ((slots_[s].state & kInUse) && slots_[s].root) {
      // Cleared before the destroy, so a destructor in the coroutine that calls Stop with this id
      // finds it invalid and does not destroy the frame twice.
      slots_[s].state = 0;
      slots_[s].root.destroy();
    }
  if (current_ == this) current_ = nullptr;
}

void Scheduler::NoScheduler() { throw std::logic_error("missing scheduler (no engine is running)"); }

// ---- sequences ----

SequenceId Scheduler::Start(HandleId owner, Sequence sequence) {
  Sequence::Handle h = sequence.Release();
  // An empty sequence takes no slot; the id returned has generation 0 and tests false.
  if (!h) return {};
  uint32_t s = NewSlot();
  Slot& slot = slots_[s];
  slot.root = h;
  links_[s].owner = owner;
  slot.state = kInUse;
  LinkToOwner(s, owner);
  // Set before the first resume, because the awaiters read slot and generation from the promise to
  // queue their waits.
  h.promise().slot = s;
  h.promise().slotGeneration = slot.generation;
  ++running_;
  // Copied out before the resume, which may grow slots_ or even finish the sequence; in that case
  // the caller gets an id that is already stale.
  SequenceId id{s, slot.generation};
  ResumeEntry({s, slot.generation, h});
  return id;
}

uint32_t Scheduler::NewSlot() {
  if (freeSlot_ != UINT32_MAX) {
    uint32_t s = freeSlot_;
    freeSlot_ = links_[s].nextFree;
    return s;
  }
  slots_.emplace_back();
  links_.emplace_back();
  return uint32_t(slots_.size() - 1);
}

Scheduler::OwnerHead* Scheduler::HeadOf(HandleId owner) {
  if (owner.index >= owners_.size()) return nullptr;
  OwnerHead& head = owners_[owner.index];
  return head.generation == owner.generation ? &head : nullptr;
}

void Scheduler::LinkToOwner(uint32_t s, HandleId owner) {
  // Heads are indexed by the handle's index: owner index 5 on an empty table makes 6 heads.
  if (owner.index >= owners_.size()) owners_.resize(owner.index + 1);
  OwnerHead& head = owners_[owner.index];
  // A head left by an earlier occupant of the handle's slot starts afresh.
  if (head.generation != owner.generation) head = {owner.generation, UINT32_MAX};
  links_[s].prevInOwner = UINT32_MAX;
  links_[s].nextInOwner = head.first;
  if (head.first != UINT32_MAX) links_[head.first].prevInOwner = s;
  head.first = s;
}

void Scheduler::UnlinkFromOwner(uint32_t s) {
  SlotLinks& link = links_[s];
  // Without a predecessor the slot is first in its list, so the head moves on, unless a newer
  // generation has taken over that owner index.
  if (link.prevInOwner != UINT32_MAX) {
    links_[link.prevInOwner].nextInOwner = link.nextInOwner;
  } else if (OwnerHead* head = HeadOf(link.owner)) {
    head->first = link.nextInOwner;
  }
  if (link.nextInOwner != UINT32_MAX) links_[link.nextInOwner].prevInOwner = link.prevInOwner;
  link.prevInOwner = link.nextInOwner = UINT32_MAX;
}

bool Scheduler::IsRunning(SequenceId id) const { return Valid(id.index, id.generation); }

void Scheduler::Stop(SequenceId id) {
  if (!Valid(id.index, id.generation)) return;
  Slot& slot = slots_[id.index];
  // Destroying a coroutine while it executes is undefined, so only a flag is set: ResumeEntry then
  // sees state 7 instead of 3 and calls Finish.
  if (slot.state & kRunning) {
    // It is on the stack right now: it ends when it next suspends.
    slot.state |= kStopRequested;
    return;
  }
  Finish(id.index);
}

void Scheduler::StopAll(HandleId owner) {
  OwnerHead* head = HeadOf(owner);
  uint32_t s = head ? head->first : UINT32_MAX;
  while (s != UINT32_MAX) {
    // Read before Stop, since Finish clears the slot's links.
    uint32_t next = links_[s].nextInOwner;
    Stop({s, slots_[s].generation});
    s = next;
  }
}

// Frees the slot completely before destroying the coroutine, as destructors in it may call back
// into the scheduler and reuse this very slot.
void Scheduler::Finish(uint32_t s) {
  Slot& slot = slots_[s];
  auto root = Sequence::Handle::from_address(slot.root.address());
  // Taken now because the promise dies with the frame. A sequence stopped midway is not done and
  // reports no error.
  std::exception_ptr error = root.done() ? root.promise().error : nullptr;
  HandleId owner = links_[s].owner;
  UnlinkFromOwner(s);
  slot.state = 0;
  slot.root = nullptr;
  // Wraps to 1, not 0, because a SequenceId of generation 0 means none.
  slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
  links_[s].nextFree = freeSlot_;
  freeSlot_ = s;
  --running_;
  root.destroy();
  if (error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      if (hooks_.sequenceFailed) hooks_.sequenceFailed(owner, e.what());
    } catch (...) {
      if (hooks_.sequenceFailed) hooks_.sequenceFailed(owner, "unknown error");
    }
  }
}

// A sequence asked to stop while running still registers a timed wait; the
// entry is stale by its generation once the scheduler finishes it after it
// suspends.
void Scheduler::WaitInWheel(uint32_t slot, uint32_t generation, CoroutineHandle<> h, double seconds) {
  // Due times are absolute: at now_ 10.0 a wait of 0.5 is due at 10.5, which falls in bucket 1344.
  timers_.Insert(now_ + seconds, frame_, {slot, generation, h});
}

// ---- delayed calls ----

void Scheduler::CallLater(HandleId target, uint32_t epoch, const OpInfo& op, const OpArg& arg, float delaySeconds) {
  // The operation is kept by address and must outlive the delay. Even a delay of zero runs in the
  // next frame at the earliest, as the wheel holds back entries made in the current one.
  calls_.Insert(now_ + double(delaySeconds), frame_, {target, epoch, &op, arg, {}});
}

void Scheduler::DestroyLater(HandleId object, float delaySeconds) {
  calls_.Insert(now_ + double(delaySeconds), frame_, {{}, 0, nullptr, {}, object});
}

// ---- frame steps ----

void Scheduler::BeginFrame(uint64_t frame, double now) {
  frame_ = frame;
  now_ = now;
  // Waits made from here on go to the other lists, so a sequence looping on NextFrame resumes once
  // a frame.
  std::swap(nextFrame_, nextFrameNow_);
  std::swap(dueNext_, dueNow_);
}

void Scheduler::RunDelayedCalls() {
  calls_.PopDue(now_, frame_, [this](const Call& c) {
    if (hooks_.runCall) hooks_.runCall(c);
  });
}

void Scheduler::RunSequences() {
  ResumeAll(nextFrameNow_);
  ResumeAll(dueNow_);
  timers_.PopDue(now_, frame_, [this](const Resume& r) { ResumeEntry(r); });
}

void Scheduler::RunEndOfFrame() {
  // Swapped first, so that a sequence awaiting EndOfFrame again while resumed lands in the next
  // frame's list; otherwise ResumeAll would keep meeting new entries and might not end.
  std::swap(endOfFrame_, endOfFrameNow_);
  ResumeAll(endOfFrameNow_);
}

}  // namespace eng
