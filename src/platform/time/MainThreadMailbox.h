#pragma once
// Calls handed to the main thread from any thread (an SDK's callback thread, a
// Java thread, a worker): they run in the order they were posted, at the first
// step of the next frame. A call that throws is logged and ends only itself.
//
// Threads that may outlive the mailbox post through a Poster: once the
// mailbox is gone, what they post is dropped instead of touching freed memory.
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

class MainThreadMailbox {
 public:
  using Call = std::function<void()>;

  MainThreadMailbox();
  ~MainThreadMailbox();
  MainThreadMailbox(const MainThreadMailbox&) = delete;
  MainThreadMailbox& operator=(const MainThreadMailbox&) = delete;

  // Any thread. `what` names the call in the log should it fail.
  void Post(Call call, std::string what = "a posted call");

  // A copyable handle for other threads; posting through it after the mailbox
  // went does nothing and returns false.
  class Poster {
   public:
    Poster() = default;
    bool Post(Call call, std::string what = "a posted call") const;
    explicit operator bool() const { return !queue_.expired(); }

   private:
    friend class MainThreadMailbox;
    struct Queue;
    explicit Poster(std::weak_ptr<Queue> queue) : queue_(std::move(queue)) {}
    std::weak_ptr<Queue> queue_;
  };
  Poster MakePoster() const;

  // Main thread, first step of the frame: runs what was posted before this
  // call; calls posted meanwhile wait for the next frame. Returns how many ran.
  size_t RunPosted();
  size_t Pending() const;

 private:
  struct Item {
    Call call;
    std::string what;
  };
  std::shared_ptr<Poster::Queue> queue_;
  std::vector<Item> running_;
};

struct MainThreadMailbox::Poster::Queue {
  mutable std::mutex mutex;
  std::vector<MainThreadMailbox::Item> items;
};

}  // namespace eng
