/*
 * Collects calls under a mutex and runs them in batches on the thread that calls RunPosted. The
 * mailbox holds the only lasting strong reference to the queue and each Poster a weak one, which
 * is how a Poster notices that the mailbox is gone.
 */
#include "platform/time/MainThreadMailbox.h"

#include <exception>

#include "platform/base/Log.h"

namespace eng {

MainThreadMailbox::MainThreadMailbox() : queue_(std::make_shared<Poster::Queue>()) {}
MainThreadMailbox::~MainThreadMailbox() = default;

void MainThreadMailbox::Post(Call call, std::string what) {
  std::lock_guard<std::mutex> lock(queue_->mutex);
  queue_->items.push_back({std::move(call), std::move(what)});
}

bool MainThreadMailbox::Poster::Post(Call call, std::string what) const {
  // The strong reference keeps the queue and its mutex alive through the push, even if the mailbox
  // is destroyed meanwhile.
  std::shared_ptr<Queue> queue = queue_.lock();
  if (!queue) return false;
  std::lock_guard<std::mutex> lock(queue->mutex);
  queue->items.push_back({std::move(call), std::move(what)});
  return true;
}

MainThreadMailbox::Poster MainThreadMailbox::MakePoster() const { return Poster(queue_); }

size_t MainThreadMailbox::RunPosted() {
  {
    std::lock_guard<std::mutex> lock(queue_->mutex);
    if (queue_->items.empty()) return 0;
    // The batch runs after the lock is released, so a call may itself post without deadlock.
    running_.swap(queue_->items);
  }
  const size_t count = running_.size();
  for (Item& item : running_) {
    try {
      if (item.call) item.call();
    } catch (const std::exception& e) {
      Log::Error("mailbox: " + item.what + " failed: " + e.what());
    } catch (...) {
      Log::Error("mailbox: " + item.what + " failed");
    }
  }
  running_.clear();
  return count;
}

size_t MainThreadMailbox::Pending() const {
  std::lock_guard<std::mutex> lock(queue_->mutex);
  return queue_->items.size();
}

}  // namespace eng
