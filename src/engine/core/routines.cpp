/*
 * Keeps started coroutines in a list, resumes those whose wait is over and destroys their frames.
 * A routine runs inside Step until it suspends, having left its next wait in its promise for Due
 * to test on later passes. Stopping only marks an entry dead; Compact frees it once running_ is
 * back to 0, so indices and handles stay usable while a routine starts or stops others.
 */
#include "engine/core/routines.h"

#include <algorithm>

#include "engine/core/world.h"

namespace pursuit {

namespace detail {
double NowGameTime() {
  World* w = World::current();
  return w ? w->time().time() : 0.0;
}
double NowRealTime() {
  World* w = World::current();
  return w ? w->time().realTime() : 0.0;
}
}  // namespace detail

Routines::~Routines() { StopAll(); }

RoutineId Routines::Start(uint64_t ownerSerial, Routine routine) {
  // The list owns the frame from here on, so the Routine argument no longer destroys it.
  Routine::Handle h = routine.Release();
  if (!h) return {};
  const RoutineId id{nextId_++};
  entries_.push_back(Entry{id, ownerSerial, h, false});
  Step(entries_.size() - 1);
  Compact();
  return id;
}

void Routines::Step(size_t index) {
  // Resuming may start routines (growing entries_); address the entry by index.
  Routine::Handle h = entries_[index].handle;
  // Clears the finished wait, so an old condition and its captures are not kept or tested again.
  h.promise().wait = {};
  // A count rather than a flag, because a routine may start another and nest a second Step inside
  // this one.
  ++running_;
  h.resume();
  --running_;
  Entry& e = entries_[index];
  if (h.done()) e.dead = true;
}

bool Routines::Due(const Entry& e, double gameNow, double realNow, bool fixedStep) const {
  const RoutineWait& w = e.handle.promise().wait;
  // The physics pass leaves frame, time and condition waits alone, even those already due.
  if (fixedStep) return w.kind == WaitKind::FixedStep;
  switch (w.kind) {
    case WaitKind::None:
    case WaitKind::Frame:
      return true;
    case WaitKind::GameTime:
      return gameNow >= w.until;
    case WaitKind::RealTime:
      return realNow >= w.until;
    case WaitKind::Condition:
      return !w.condition || w.condition();
    case WaitKind::FixedStep:
      return false;
  }
  return false;
}

void Routines::Resume(double gameNow, double realNow, bool fixedStep) {
  // Routines started during this pass wait for the next one.
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    // An earlier routine in this pass may have stopped this one.
    if (entries_[i].dead) continue;
    if (Due(entries_[i], gameNow, realNow, fixedStep)) Step(i);
  }
  Compact();
}

void Routines::Stop(RoutineId id) {
  for (Entry& e : entries_) {
    // A routine that stops itself still runs on to its next suspension, then is never resumed.
    if (e.id == id) e.dead = true;
  }
  Compact();
}

void Routines::StopOwner(uint64_t ownerSerial) {
  for (Entry& e : entries_) {
    if (e.owner == ownerSerial) e.dead = true;
  }
  Compact();
}

void Routines::StopAll() {
  for (Entry& e : entries_) e.dead = true;
  Compact();
}

bool Routines::Running(RoutineId id) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.id == id && !e.dead; });
}

size_t Routines::size() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

void Routines::Compact() {
  // A routine that stops itself (or its owner) is still on the stack: free the
  // coroutine frames only once no routine is running.
  if (running_ > 0) return;
  for (Entry& e : entries_) {
    if (e.dead && e.handle) {
      e.handle.destroy();
      e.handle = {};
    }
  }
  // Erasing keeps the order of the rest, so routines resume in the order they were started.
  std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

}  // namespace pursuit
