#include "engine/input/touch_tracker.h"

namespace pursuit {

TouchTracker::Tracked* TouchTracker::FindActive(int64_t source) {
  for (int i = 0; i < count_; ++i) {
    Tracked& t = tracked_[i];
    if (t.source == source && !t.lifted && !t.liftPending) return &t;
  }
  return nullptr;
}

int TouchTracker::FreeFingerId() const {
  // Lowest id from 1 not held by a touch still on the list.
  for (int id = 1;; ++id) {
    bool used = false;
    for (int i = 0; i < count_; ++i) used = used || tracked_[i].id == id;
    if (!used) return id;
  }
}

void TouchTracker::Down(int64_t source, bool mouse, Vec2 position) {
  if (FindActive(source)) {  // a repeated down: treat as a move
    Move(source, position);
    return;
  }
  if (count_ == kMaxTouches) return;  // more fingers than we track: ignored
  if (mouse) {
    // The mouse is one pointer: a click while the last one is still being
    // reported as ended waits for the next press.
    for (int i = 0; i < count_; ++i) {
      if (tracked_[i].id == 0) return;
    }
  }
  Tracked& t = tracked_[count_++];
  t = Tracked{};
  t.source = source;
  t.id = mouse ? 0 : FreeFingerId();
  t.position = t.framePosition = position;
  t.began = true;
}

void TouchTracker::Move(int64_t source, Vec2 position) {
  Tracked* t = FindActive(source);
  if (!t || t->position == position) return;
  t->position = position;
  t->moved = true;
}

void TouchTracker::Up(int64_t source, Vec2 position) {
  Tracked* t = FindActive(source);
  if (!t) return;
  if (t->position != position) {
    t->position = position;
    t->moved = true;
  }
  if (t->began) {
    t->liftPending = true;
  } else {
    t->lifted = true;
  }
}

void TouchTracker::CancelAll() {
  for (int i = 0; i < count_; ++i) {
    Tracked& t = tracked_[i];
    if (t.lifted || t.liftPending) continue;
    if (t.began) {
      t.liftPending = true;
    } else {
      t.lifted = true;
    }
  }
}

void TouchTracker::EndFrame(InputSnapshot& out) {
  out.touchCount = 0;
  int kept = 0;
  for (int i = 0; i < count_; ++i) {
    Tracked t = tracked_[i];
    Touch& touch = out.touches[out.touchCount++];
    touch.id = t.id;
    touch.position = t.position;
    touch.deltaPosition = t.began ? Vec2{0.f, 0.f} : t.position - t.framePosition;
    if (t.began) {
      touch.phase = TouchPhase::Began;
    } else if (t.lifted) {
      touch.phase = TouchPhase::Ended;
    } else {
      touch.phase = t.moved ? TouchPhase::Moved : TouchPhase::Stationary;
    }
    if (t.lifted) continue;  // reported as ended: forget it
    if (t.liftPending) {
      t.liftPending = false;
      t.lifted = true;
    }
    t.began = t.moved = false;
    t.framePosition = t.position;
    tracked_[kept++] = t;
  }
  count_ = kept;
}

}  // namespace pursuit
