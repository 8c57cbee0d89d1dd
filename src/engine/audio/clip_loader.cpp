/*
 * One worker runs the jobs in order and appends their clips to ready_ under the lock, while the
 * caller drains that list by swapping it with taking_. A stop is noticed only between jobs.
 */
#include "engine/audio/clip_loader.h"

namespace pursuit {

ClipLoader::ClipLoader(std::vector<Job> jobs)
    : jobs_(std::move(jobs)), worker_([this] { Work(); }) {}

ClipLoader::~ClipLoader() {
  stop_.store(true, std::memory_order_relaxed);
  if (worker_.joinable()) worker_.join();
}

void ClipLoader::Work() {
  const Hand hand = [this](std::string name, ClipPtr clip) {
    std::lock_guard lock(mutex_);
    ready_.push_back({std::move(name), std::move(clip)});
  };
  for (const Job& job : jobs_) {
    if (stop_.load(std::memory_order_relaxed)) break;
    if (job.run) job.run(hand);
  }
  std::lock_guard lock(mutex_);
  workerDone_ = true;
  allDone_.notify_all();
}

void ClipLoader::TakeFinished(const Each& each) {
  {
    std::lock_guard lock(mutex_);
    if (ready_.empty()) return;
    // taking_ was emptied by the last call, so the worker gets an empty list back and can append
    // while the callbacks run unlocked.
    std::swap(ready_, taking_);
  }
  for (const Finished& f : taking_) each(f.name, f.clip);
  taking_.clear();
}

void ClipLoader::WaitAll() {
  std::unique_lock lock(mutex_);
  allDone_.wait(lock, [this] { return workerDone_; });
}

bool ClipLoader::finished() const {
  std::lock_guard lock(mutex_);
  return workerDone_ && ready_.empty();
}

}  // namespace pursuit
