#pragma once
// Timed sequences: C++20 coroutines owned by a component. A sequence reads top
// to bottom:
//   Sequence Countdown() {
//     for (int n = 3; n > 0; --n) { label.SetText(std::to_string(n)); co_await Wait(1); }
//     co_await FadeOut();   // a sub-step: another Sequence, run to its end
//   }
// Waits use scaled time and resume at most once per frame. A sequence is
// started with Component::StartSequence, which runs it at once up to its first
// wait; it dies with its owner (deactivated or destroyed) or when stopped.
#include <cstdint>
#include <exception>

#include "platform/time/Coroutine.h"
#include "platform/time/FramePool.h"
#include "platform/time/Scheduler.h"

namespace eng {

class Sequence {
 public:
  struct promise_type;
  using Handle = CoroutineHandle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    CoroutineHandle<> await_suspend(Handle h) noexcept {
      auto next = h.promise().continuation;
      if (next) return next;
      Scheduler::RootEnded(h.promise().slot, h.promise().slotGeneration);
      return noop_coroutine();
    }
    void await_resume() const noexcept {}
  };

  struct promise_type {
    // The scheduler slot of the top-level sequence this frame belongs to.
    uint32_t slot = UINT32_MAX;
    uint32_t slotGeneration = 0;
    CoroutineHandle<> continuation;
    std::exception_ptr error;

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() { error = std::current_exception(); }
    static void* operator new(std::size_t size) { return FramePool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) { FramePool::Free(block, size); }
  };

  Sequence() = default;
  explicit Sequence(Handle h) : h_(h) {}
  Sequence(Sequence&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = o.h_;
      o.h_ = nullptr;
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  ~Sequence() {
    if (h_) h_.destroy();
  }

  explicit operator bool() const { return bool(h_); }
  Handle Release() {
    Handle h = h_;
    h_ = nullptr;
    return h;
  }

  // Awaiting a sequence runs it as a sub-step of the awaiting one.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  CoroutineHandle<> await_suspend(Handle parent) noexcept {
    h_.promise().slot = parent.promise().slot;
    h_.promise().slotGeneration = parent.promise().slotGeneration;
    h_.promise().continuation = parent;
    return h_;
  }
  void await_resume() const {
    if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
  }

 private:
  Handle h_;
};

// Waits `seconds` of scaled game time (at least until the next frame).
struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const {
    Scheduler::Current().WaitFor(h.promise().slot, h.promise().slotGeneration, h, seconds);
  }
  void await_resume() const noexcept {}
};
// Waits until the next frame's sequence step.
struct WaitFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const {
    Scheduler::Current().WaitNextFrame(h.promise().slot, h.promise().slotGeneration, h);
  }
  void await_resume() const noexcept {}
};
// Waits until the end of this frame, after drawing.
struct WaitEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const {
    Scheduler::Current().WaitEndOfFrame(h.promise().slot, h.promise().slotGeneration, h);
  }
  void await_resume() const noexcept {}
};

inline WaitSeconds Wait(double seconds) { return {seconds}; }
inline WaitFrame NextFrame() { return {}; }
inline WaitEndOfFrame EndOfFrame() { return {}; }

}  // namespace eng
