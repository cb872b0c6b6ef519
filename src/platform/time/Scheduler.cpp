#include "platform/time/Scheduler.h"

#include <utility>

#include "platform/base/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"
#include "platform/time/Sequence.h"

namespace eng {

Scheduler::Scheduler() {
  current_ = this;
  slots_.reserve(256);
  links_.reserve(256);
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
      slots_[s].state = 0;
      slots_[s].root.destroy();
    }
  if (current_ == this) current_ = nullptr;
}

void Scheduler::NoScheduler() { ThrowMissing("scheduler (no engine is running)"); }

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
  links_[s].owner = owner.Handle();
  slot.state = kInUse;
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
    freeSlot_ = links_[s].nextFree;
    return s;
  }
  slots_.emplace_back();
  links_.emplace_back();
  return uint32_t(slots_.size() - 1);
}

void Scheduler::LinkToOwner(uint32_t s, Component& owner) {
  links_[s].prevInOwner = UINT32_MAX;
  links_[s].nextInOwner = owner.firstSequence_;
  if (owner.firstSequence_ != UINT32_MAX) links_[owner.firstSequence_].prevInOwner = s;
  owner.firstSequence_ = s;
}

void Scheduler::UnlinkFromOwner(uint32_t s) {
  SlotLinks& link = links_[s];
  if (link.prevInOwner != UINT32_MAX) {
    links_[link.prevInOwner].nextInOwner = link.nextInOwner;
  } else if (auto* owner = static_cast<Component*>(HandleTable::Components().Resolve(link.owner))) {
    owner->firstSequence_ = link.nextInOwner;
  }
  if (link.nextInOwner != UINT32_MAX) links_[link.nextInOwner].prevInOwner = link.prevInOwner;
  link.prevInOwner = link.nextInOwner = UINT32_MAX;
}

bool Scheduler::IsRunning(SequenceId id) const { return Valid(id.index, id.generation); }

void Scheduler::Stop(SequenceId id) {
  if (!Valid(id.index, id.generation)) return;
  Slot& slot = slots_[id.index];
  if (slot.state & kRunning) {
    // It is on the stack right now: it ends when it next suspends.
    slot.state |= kStopRequested;
    return;
  }
  Finish(id.index);
}

void Scheduler::StopAll(Component& owner) {
  uint32_t s = owner.firstSequence_;
  while (s != UINT32_MAX) {
    uint32_t next = links_[s].nextInOwner;
    Stop({s, slots_[s].generation});
    s = next;
  }
}

void Scheduler::Finish(uint32_t s) {
  Slot& slot = slots_[s];
  auto root = Sequence::Handle::from_address(slot.root.address());
  std::exception_ptr error = root.done() ? root.promise().error : nullptr;
  HandleId owner = links_[s].owner;
  UnlinkFromOwner(s);
  slot.state = 0;
  slot.root = nullptr;
  slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
  links_[s].nextFree = freeSlot_;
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

// A sequence asked to stop while running still registers a timed wait; the
// entry is stale by its generation once the scheduler finishes it after it
// suspends.
void Scheduler::WaitInWheel(uint32_t slot, uint32_t generation, std::coroutine_handle<> h, double seconds) {
  timers_.Insert(now_ + seconds, frame_, {slot, generation, h});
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
  std::swap(dueNext_, dueNow_);
}

void Scheduler::RunDelayedCalls() {
  calls_.PopDue(now_, frame_, [this](const Call& c) { RunCall(c); });
}

void Scheduler::RunSequences() {
  ResumeAll(nextFrameNow_);
  ResumeAll(dueNow_);
  timers_.PopDue(now_, frame_, [this](const Resume& r) { ResumeEntry(r); });
}

void Scheduler::RunEndOfFrame() {
  std::swap(endOfFrame_, endOfFrameNow_);
  ResumeAll(endOfFrameNow_);
}

}  // namespace eng
