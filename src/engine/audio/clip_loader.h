#pragma once
// Makes clips on one worker thread and hands them to the main thread between
// frames, so that the seconds of synthesis (the music above all) never hold up
// a frame. The jobs run one after another in the order given, so the sounds
// wanted first are there first. Each finished clip waits in a short list
// guarded by a lock that the worker holds only to append to it; the main thread
// takes the list whole (TakeFinished) and never waits for a job. Clips are
// immutable once made, so handing the pointer over is all there is to share.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace pursuit {

class ClipLoader {
 public:
  // Called on the worker for each clip a job finishes; a job may hand over
  // several clips, or none.
  using Hand = std::function<void(std::string name, ClipPtr clip)>;
  struct Job {
    std::string name;
    std::function<void(const Hand&)> run;
  };

  // Starts the worker at once.
  explicit ClipLoader(std::vector<Job> jobs);
  // The running job is let finish, the rest are skipped, the worker joined.
  ~ClipLoader();
  ClipLoader(const ClipLoader&) = delete;
  ClipLoader& operator=(const ClipLoader&) = delete;

  using Each = std::function<void(const std::string& name, const ClipPtr& clip)>;
  // Main thread: gives `each` every clip finished since the last call, in the
  // order they were made.
  void TakeFinished(const Each& each);
  // Blocks until every job has run (tests and tools that need the whole bank);
  // the clips are then taken with TakeFinished.
  void WaitAll();
  // Every job has run and every clip has been taken.
  bool finished() const;

 private:
  struct Finished {
    std::string name;
    ClipPtr clip;
  };
  void Work();

  std::vector<Job> jobs_;
  mutable std::mutex mutex_;
  std::condition_variable allDone_;
  std::vector<Finished> ready_;   // guarded by mutex_
  bool workerDone_ = false;       // guarded by mutex_
  std::vector<Finished> taking_;  // main thread only
  std::atomic<bool> stop_{false};
  std::thread worker_;  // last: starts once everything above exists
};

}  // namespace pursuit
