#pragma once
// Finished operations waiting for the game's next Poll(): filled from any thread,
// drained on the main thread, each callback run outside the lock so it may start new
// operations.
#include <deque>
#include <functional>
#include <mutex>

namespace pursuit::games {

class CallbackQueue {
 public:
  void Push(std::function<void()> callback) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(callback));
  }

  void RunAll() {
    std::deque<std::function<void()>> ready;
    {
      std::lock_guard lock(mutex_);
      ready.swap(pending_);
    }
    for (auto& callback : ready) callback();
  }

 private:
  std::mutex mutex_;
  std::deque<std::function<void()>> pending_;
};

}  // namespace pursuit::games
