#pragma once
// Runs timed sequences and delayed calls. Sequences wait in a timer wheel
// (scaled time), in a list of waits already due when made (a wait of zero
// seconds, the commonest), in a next-frame list or in an end-of-frame list;
// delayed calls and delayed destructions wait in a second wheel. Each sequence
// lives in a slot owned by a component; stopping bumps the slot's generation,
// so a stale wait that comes due later is skipped.
//
// The scheduler knows owners and targets only by their handles: the world
// installs what a failed sequence reports and how a due call runs
// (SchedulerHooks), so time sits below the scene layer.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/base/HandleTable.h"
#include "platform/base/OpArg.h"
#include "platform/time/Coroutine.h"
#include "platform/time/SequenceId.h"
#include "platform/time/TimerWheel.h"

namespace eng {

class Sequence;
struct OpInfo;  // an operation of the type registry; the scheduler only keeps the pointer

// A delayed call that came due: an operation on a component, or a destruction.
struct DelayedCall {
  HandleId target;        // component to call, or none for a destruction
  uint32_t epoch = 0;     // the component's call epoch when scheduled
  const OpInfo* op = nullptr;
  OpArg arg;
  HandleId object;        // object to destroy
};

struct SchedulerHooks {
  // A sequence of the owner ended with an error.
  std::function<void(HandleId owner, const char* what)> sequenceFailed;
  // A delayed call or destruction is due.
  std::function<void(const DelayedCall& call)> runCall;
};

class Scheduler {
 public:
  Scheduler();
  ~Scheduler();
  static Scheduler& Current() {
    if (!current_) NoScheduler();
    return *current_;
  }
  static void MakeCurrent(Scheduler* scheduler) { current_ = scheduler; }
  void SetHooks(SchedulerHooks hooks) { hooks_ = std::move(hooks); }

  // Starts a sequence owned by a (live, active) component.
  SequenceId Start(HandleId owner, Sequence sequence);
  void Stop(SequenceId id);
  void StopAll(HandleId owner);
  bool IsRunning(SequenceId id) const;
  size_t RunningCount() const { return running_; }

  void CallLater(HandleId target, uint32_t epoch, const OpInfo& op, const OpArg& arg, float delaySeconds);
  void DestroyLater(HandleId object, float delaySeconds);
  size_t PendingCalls() const { return calls_.Count(); }

  // Called by the awaiters of the running sequence, with its slot.
  void WaitFor(uint32_t slot, uint32_t generation, CoroutineHandle<> h, double seconds) {
    // Due already: it goes with the next frame, ahead of the wheel's entries,
    // which is where time order puts it.
    if (seconds <= TimerWheel<Resume>::kEpsilon) dueNext_.push_back({slot, generation, h});
    else WaitInWheel(slot, generation, h, seconds);
  }
  void WaitNextFrame(uint32_t slot, uint32_t generation, CoroutineHandle<> h) {
    if (Resumable(slot, generation)) nextFrame_.push_back({slot, generation, h});
  }
  void WaitEndOfFrame(uint32_t slot, uint32_t generation, CoroutineHandle<> h) {
    if (Resumable(slot, generation)) endOfFrame_.push_back({slot, generation, h});
  }
  // Called as a top-level sequence reaches its end; its resume then finishes it.
  static void RootEnded(uint32_t slot, uint32_t generation) noexcept {
    if (current_ && current_->Valid(slot, generation)) current_->slots_[slot].state |= kDone;
  }

  // Frame steps, called by the engine in order.
  void BeginFrame(uint64_t frame, double now);
  void RunDelayedCalls();
  void RunSequences();
  void RunEndOfFrame();

 private:
  enum : uint32_t { kInUse = 1, kRunning = 2, kStopRequested = 4, kDone = 8 };
  // What a resume reads, 16 bytes a slot; the owner links sit apart.
  struct Slot {
    CoroutineHandle<> root;
    uint32_t generation = 1;
    uint32_t state = 0;  // kInUse, kRunning, kStopRequested, kDone
  };
  struct SlotLinks {
    HandleId owner;
    uint32_t prevInOwner = UINT32_MAX, nextInOwner = UINT32_MAX;
    uint32_t nextFree = UINT32_MAX;
  };
  struct Resume {
    uint32_t slot = 0;
    uint32_t generation = 0;
    CoroutineHandle<> handle;
  };
  // The head of an owner's sequence list, by the owner handle's index.
  struct OwnerHead {
    uint32_t generation = 0;
    uint32_t first = UINT32_MAX;
  };
  using Call = DelayedCall;

  uint32_t NewSlot();
  OwnerHead* HeadOf(HandleId owner);
  void LinkToOwner(uint32_t s, HandleId owner);
  void UnlinkFromOwner(uint32_t s);
  [[noreturn]] static void NoScheduler();
  void WaitInWheel(uint32_t slot, uint32_t generation, CoroutineHandle<> h, double seconds);
  // Entries name slots that exist: the table never shrinks.
  void ResumeEntry(const Resume& r) {
    Slot& before = slots_[r.slot];
    if ((before.generation != r.generation) | (before.state != kInUse)) return;
    before.state = kInUse | kRunning;
    CoroutineHandle<> handle = r.handle;  // libc++ 13 resumes only a non-const handle
    handle.resume();
    // The slot table may have grown while the sequence ran: index again.
    Slot& slot = slots_[r.slot];
    if (slot.state == (kInUse | kRunning)) slot.state = kInUse;
    else Finish(r.slot);  // it ended, or was asked to stop while it ran
  }
  template <class List>
  void ResumeAll(List& list) {
    for (size_t i = 0; i < list.size(); ++i) ResumeEntry(list[i]);
    list.clear();
  }
  void Finish(uint32_t s);
  bool Valid(uint32_t s, uint32_t gen) const {
    return s < slots_.size() && (slots_[s].state & kInUse) && slots_[s].generation == gen;
  }
  bool Resumable(uint32_t s, uint32_t gen) const { return Valid(s, gen) && !(slots_[s].state & kStopRequested); }

  std::vector<Slot> slots_;
  std::vector<SlotLinks> links_;
  std::vector<OwnerHead> owners_;
  SchedulerHooks hooks_;
  uint32_t freeSlot_ = UINT32_MAX;
  size_t running_ = 0;
  TimerWheel<Resume> timers_;
  TimerWheel<Call> calls_;
  std::vector<Resume> nextFrame_, nextFrameNow_, dueNext_, dueNow_, endOfFrame_, endOfFrameNow_;
  static inline Scheduler* current_ = nullptr;
  uint64_t frame_ = 0;
  double now_ = 0;
};

}  // namespace eng
