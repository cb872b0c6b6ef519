#include "platform/time/Scheduler.h"

#include <utility>

#include "platform/base/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"

namespace eng {

namespace {
Scheduler* g_current = nullptr;
}

Scheduler::Scheduler() {
  g_current = this;
  slots_.reserve(256);
  nextFrame_.reserve(256);
  nextFrameNow_.reserve(256);
  endOfFrame_.reserve(64);
  endOfFrameNow_.reserve(64);
}

Scheduler::~Scheduler() {
  for (uint32_t s = 0; s < slots_.size(); ++s)
    if (slots_[s].inUse && slots_[s].root) {
      slots_[s].inUse = false;
      slots_[s].root.destroy();
    }
  if (g_current == this) g_current = nullptr;
}

Scheduler& Scheduler::Current() {
  if (!g_current) ThrowMissing("scheduler (no engine is running)");
  return *g_current;
}

// ---- sequences ----

SequenceId Scheduler::Start(Component& owner, Sequence sequence) {
  if (owner.Destroyed()) {
    Log::Error("cannot start a timed sequence on a destroyed " + owner.TypeName());
    return {};
  }
  if (!owner.Object().ActiveInScene()) {
    Log::Error("cannot start a timed sequence on " + owner.TypeName() + ": its object is inactive", &owner.Object());
    return {};
  }
  Sequence::Handle h = sequence.Release();
  if (!h) return {};
  uint32_t s = NewSlot();
  Slot& slot = slots_[s];
  slot.root = h;
  slot.owner = owner.Handle();
  slot.inUse = true;
  slot.running = false;
  slot.stopRequested = false;
  LinkToOwner(s, owner);
  h.promise().slot = s;
  h.promise().slotGeneration = slot.generation;
  ++running_;
  SequenceId id{s, slot.generation};
  ResumeEntry({s, slot.generation, h});
  return id;
}

uint32_t Scheduler::NewSlot() {
  if (freeSlot_ != UINT32_MAX) {
    uint32_t s = freeSlot_;
    freeSlot_ = slots_[s].nextFree;
    return s;
  }
  slots_.emplace_back();
  return uint32_t(slots_.size() - 1);
}

void Scheduler::LinkToOwner(uint32_t s, Component& owner) {
  slots_[s].prevInOwner = UINT32_MAX;
  slots_[s].nextInOwner = owner.firstSequence_;
  if (owner.firstSequence_ != UINT32_MAX) slots_[owner.firstSequence_].prevInOwner = s;
  owner.firstSequence_ = s;
}

void Scheduler::UnlinkFromOwner(uint32_t s) {
  Slot& slot = slots_[s];
  if (slot.prevInOwner != UINT32_MAX) {
    slots_[slot.prevInOwner].nextInOwner = slot.nextInOwner;
  } else if (auto* owner = static_cast<Component*>(HandleTable::Components().Resolve(slot.owner))) {
    owner->firstSequence_ = slot.nextInOwner;
  }
  if (slot.nextInOwner != UINT32_MAX) slots_[slot.nextInOwner].prevInOwner = slot.prevInOwner;
  slot.prevInOwner = slot.nextInOwner = UINT32_MAX;
}

bool Scheduler::IsRunning(SequenceId id) const { return Valid(id.index, id.generation); }

void Scheduler::Stop(SequenceId id) {
  if (!Valid(id.index, id.generation)) return;
  Slot& slot = slots_[id.index];
  if (slot.running) {
    // It is on the stack right now: it ends when it next suspends.
    slot.stopRequested = true;
    return;
  }
  Finish(id.index);
}

void Scheduler::StopAll(Component& owner) {
  uint32_t s = owner.firstSequence_;
  while (s != UINT32_MAX) {
    uint32_t next = slots_[s].nextInOwner;
    Stop({s, slots_[s].generation});
    s = next;
  }
}

void Scheduler::ResumeEntry(const Resume& r) {
  if (!Valid(r.slot, r.generation) || slots_[r.slot].stopRequested) return;
  slots_[r.slot].running = true;
  r.handle.resume();
  // The slot table may have grown while the sequence ran: index again.
  Slot& slot = slots_[r.slot];
  slot.running = false;
  if (slot.root.done() || slot.stopRequested) Finish(r.slot);
}

void Scheduler::Finish(uint32_t s) {
  Slot& slot = slots_[s];
  Sequence::Handle root = slot.root;
  std::exception_ptr error = root.done() ? root.promise().error : nullptr;
  HandleId owner = slot.owner;
  UnlinkFromOwner(s);
  slot.inUse = false;
  slot.running = false;
  slot.stopRequested = false;
  slot.root = nullptr;
  slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
  slot.nextFree = freeSlot_;
  freeSlot_ = s;
  --running_;
  root.destroy();
  if (error) {
    auto* component = static_cast<Component*>(HandleTable::Components().Resolve(owner));
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      World::ReportError(component, "a timed sequence", e.what());
    } catch (...) {
      World::ReportError(component, "a timed sequence", "unknown error");
    }
  }
}

// A sequence asked to stop while running still registers its wait; the entry
// is stale by its generation once the scheduler finishes it after it suspends.
void Scheduler::WaitFor(const Sequence::promise_type& p, std::coroutine_handle<> h, double seconds) {
  timers_.Insert(now_ + seconds, frame_, {p.slot, p.slotGeneration, h});
}

void Scheduler::WaitNextFrame(const Sequence::promise_type& p, std::coroutine_handle<> h) {
  if (!Valid(p.slot, p.slotGeneration) || slots_[p.slot].stopRequested) return;
  nextFrame_.push_back({p.slot, p.slotGeneration, h});
}

void Scheduler::WaitEndOfFrame(const Sequence::promise_type& p, std::coroutine_handle<> h) {
  if (!Valid(p.slot, p.slotGeneration) || slots_[p.slot].stopRequested) return;
  endOfFrame_.push_back({p.slot, p.slotGeneration, h});
}

void WaitSeconds::await_suspend(Sequence::Handle h) const { Scheduler::Current().WaitFor(h.promise(), h, seconds); }
void WaitFrame::await_suspend(Sequence::Handle h) const { Scheduler::Current().WaitNextFrame(h.promise(), h); }
void WaitEndOfFrame::await_suspend(Sequence::Handle h) const {
  Scheduler::Current().WaitEndOfFrame(h.promise(), h);
}

// ---- delayed calls ----

void Scheduler::CallLater(Component& target, const OpInfo& op, const OpArg& arg, float delaySeconds) {
  calls_.Insert(now_ + double(delaySeconds), frame_, {target.Handle(), target.CallEpoch(), &op, arg, {}});
}

void Scheduler::DestroyLater(SceneObject& object, float delaySeconds) {
  calls_.Insert(now_ + double(delaySeconds), frame_, {{}, 0, nullptr, {}, object.Handle()});
}

void Scheduler::RunCall(const Call& c) {
  if (c.op) {
    auto* target = static_cast<Component*>(HandleTable::Components().Resolve(c.target));
    if (!target || target->Destroyed() || target->CallEpoch() != c.epoch) return;
    World::Current().Guarded(*target, c.op->name.c_str(), [&] { c.op->call(*target, c.arg); });
  } else if (auto* object = static_cast<SceneObject*>(HandleTable::Objects().Resolve(c.object))) {
    World::Current().Destroy(object);
  }
}

// ---- frame steps ----

void Scheduler::BeginFrame(uint64_t frame, double now) {
  frame_ = frame;
  now_ = now;
  std::swap(nextFrame_, nextFrameNow_);
}

void Scheduler::RunDelayedCalls() {
  calls_.PopDue(now_, frame_, [this](const Call& c) { RunCall(c); });
}

void Scheduler::RunSequences() {
  for (size_t i = 0; i < nextFrameNow_.size(); ++i) ResumeEntry(nextFrameNow_[i]);
  nextFrameNow_.clear();
  timers_.PopDue(now_, frame_, [this](const Resume& r) { ResumeEntry(r); });
}

void Scheduler::RunEndOfFrame() {
  std::swap(endOfFrame_, endOfFrameNow_);
  for (size_t i = 0; i < endOfFrameNow_.size(); ++i) ResumeEntry(endOfFrameNow_[i]);
  endOfFrameNow_.clear();
}

}  // namespace eng
