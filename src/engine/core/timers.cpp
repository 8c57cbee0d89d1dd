#include "engine/core/timers.h"

#include "engine/core/component.h"

namespace pursuit {

namespace {
constexpr size_t kRoomForTimers = 256;  // room for a busy stage's timers
constexpr size_t kRoomForName = 40;     // a timer's name, past the string's own room

template <typename Queue>
Queue ReservedQueue() {
  typename Queue::container_type due;
  due.reserve(kRoomForTimers);
  return Queue(typename Queue::value_compare(), std::move(due));
}
}  // namespace

Timers::Timers() : gameQueue_(ReservedQueue<Queue>()), realQueue_(ReservedQueue<Queue>()) {
  // Every slot is made now with room for a long name ("EndExternalEffects"), so
  // a slot that held a short name takes a long one without allocating; lowest
  // slots are handed out first.
  entries_.resize(kRoomForTimers);
  freeSlots_.reserve(kRoomForTimers);
  for (size_t i = kRoomForTimers; i-- > 0;) {
    entries_[i].name.reserve(kRoomForName);
    freeSlots_.push_back(static_cast<uint32_t>(i));
  }
}

void Timers::Add(const Component& owner, std::string_view name, double due, double interval,
                 bool realTime, std::function<void()> action) {
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(entries_.size());
    entries_.emplace_back().name.reserve(kRoomForName);
  }
  Entry& e = entries_[slot];
  e.owner = owner.serial();
  e.name.assign(name);
  e.interval = interval;
  e.realTime = realTime;
  e.cancelled = false;
  e.action = std::move(action);
  ++live_;
  Schedule(slot, due);
}

void Timers::Schedule(uint32_t slot, double at) {
  (entries_[slot].realTime ? realQueue_ : gameQueue_).push(Due{at, seq_++, slot});
}

void Timers::Free(uint32_t slot) {
  Entry& e = entries_[slot];
  e.cancelled = true;
  e.action = nullptr;
  --live_;
}

void Timers::Cancel(const Component& owner) {
  for (Entry& e : entries_) {
    if (!e.cancelled && e.owner == owner.serial()) {
      e.cancelled = true;
      e.action = nullptr;
      --live_;
    }
  }
}

void Timers::Cancel(const Component& owner, std::string_view name) {
  for (Entry& e : entries_) {
    if (!e.cancelled && e.owner == owner.serial() && e.name == name) {
      e.cancelled = true;
      e.action = nullptr;
      --live_;
    }
  }
}

bool Timers::Pending(const Component& owner) const {
  for (const Entry& e : entries_) {
    if (!e.cancelled && e.owner == owner.serial()) return true;
  }
  return false;
}

bool Timers::Pending(const Component& owner, std::string_view name) const {
  for (const Entry& e : entries_) {
    if (!e.cancelled && e.owner == owner.serial() && e.name == name) return true;
  }
  return false;
}

void Timers::Run(World&, double gameNow, double realNow) {
  RunQueue(gameQueue_, gameNow);
  RunQueue(realQueue_, realNow);
}

void Timers::RunQueue(Queue& queue, double now) {
  // A repeating timer due many times in one long frame fires once per interval
  // passed; those rescheduled into the future wait for a later frame.
  while (!queue.empty() && queue.top().at <= now) {
    const Due due = queue.top();
    queue.pop();
    Entry& e = entries_[due.slot];
    if (e.cancelled) {
      // Cancelled entries leave the queue here; only then may the slot be reused.
      freeSlots_.push_back(due.slot);
      continue;
    }
    // The action may add timers and so move entries_: it runs out of the vector,
    // moved rather than copied (a copy of a large capture allocates every time).
    std::function<void()> action = std::move(e.action);
    const bool repeats = e.interval > 0.0;
    if (repeats) {
      Schedule(due.slot, due.at + e.interval);
    } else {
      Free(due.slot);
      freeSlots_.push_back(due.slot);
    }
    if (!action) continue;
    action();
    // A repeating timer gets its action back unless the action cancelled it.
    // Its slot cannot have been reused meanwhile: a slot is freed only when its
    // entry leaves the queue, and this one was just put back in.
    if (repeats && !entries_[due.slot].cancelled) entries_[due.slot].action = std::move(action);
  }
}

}  // namespace pursuit
