#pragma once
// Runs timed sequences and delayed calls. Sequences wait in a timer wheel
// (scaled time), in a next-frame list or in an end-of-frame list; delayed
// calls and delayed destructions wait in a second wheel. Each sequence lives
// in a slot owned by a component; stopping bumps the slot's generation, so a
// stale wait that comes due later is skipped.
#include <coroutine>
#include <cstdint>
#include <vector>

#include "platform/scene/HandleTable.h"
#include "platform/scene/OpArg.h"
#include "platform/time/Sequence.h"
#include "platform/time/TimerWheel.h"

namespace eng {

class Component;
class SceneObject;
struct OpInfo;
struct SequenceId;

class Scheduler {
 public:
  Scheduler();
  ~Scheduler();
  static Scheduler& Current();

  SequenceId Start(Component& owner, Sequence sequence);
  void Stop(SequenceId id);
  void StopAll(Component& owner);
  bool IsRunning(SequenceId id) const;
  size_t RunningCount() const { return running_; }

  void CallLater(Component& target, const OpInfo& op, const OpArg& arg, float delaySeconds);
  void DestroyLater(SceneObject& object, float delaySeconds);
  size_t PendingCalls() const { return calls_.Count(); }

  // Called by the awaiters of the running sequence.
  void WaitFor(const Sequence::promise_type& p, std::coroutine_handle<> h, double seconds);
  void WaitNextFrame(const Sequence::promise_type& p, std::coroutine_handle<> h);
  void WaitEndOfFrame(const Sequence::promise_type& p, std::coroutine_handle<> h);

  // Frame steps, called by the engine in order.
  void BeginFrame(uint64_t frame, double now);
  void RunDelayedCalls();
  void RunSequences();
  void RunEndOfFrame();

 private:
  struct Slot {
    Sequence::Handle root;
    HandleId owner;
    uint32_t generation = 1;
    uint32_t prevInOwner = UINT32_MAX, nextInOwner = UINT32_MAX;
    uint32_t nextFree = UINT32_MAX;
    bool inUse = false;
    bool running = false;
    bool stopRequested = false;
  };
  struct Resume {
    uint32_t slot = 0;
    uint32_t generation = 0;
    std::coroutine_handle<> handle;
  };
  struct Call {
    HandleId target;        // component to call, or none for a destruction
    uint32_t epoch = 0;     // the component's call epoch when scheduled
    const OpInfo* op = nullptr;
    OpArg arg;
    HandleId object;        // object to destroy
  };

  uint32_t NewSlot();
  void LinkToOwner(uint32_t s, Component& owner);
  void UnlinkFromOwner(uint32_t s);
  void ResumeEntry(const Resume& r);
  void Finish(uint32_t s);
  bool Valid(uint32_t s, uint32_t gen) const {
    return s < slots_.size() && slots_[s].inUse && slots_[s].generation == gen;
  }
  void RunCall(const Call& c);

  std::vector<Slot> slots_;
  uint32_t freeSlot_ = UINT32_MAX;
  size_t running_ = 0;
  TimerWheel<Resume> timers_;
  TimerWheel<Call> calls_;
  std::vector<Resume> nextFrame_, nextFrameNow_, endOfFrame_, endOfFrameNow_;
  uint64_t frame_ = 0;
  double now_ = 0;
};

}  // namespace eng
