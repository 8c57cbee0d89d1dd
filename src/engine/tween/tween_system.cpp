/*
 * Owns the tween slots and drives each record from creation to release. On a clock tick Advance
 * calls Step, which runs Startup before the first forward move, then Apply, FireUpdate and, at the
 * end, Finish. Callbacks run in the middle of this and may kill or create tweens, so Busy counts
 * nested operations and KillAt parks slots until the outermost one ends, while serials are checked
 * again after a callback. Kills go through KillAt, which keeps live_ in step with the records.
 */
#include "engine/tween/tween_system.h"

#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace pursuit {
namespace {
// One counter for every system in the process: a handle from a world that is gone
// can never name a tween of the next one.
uint64_t gNextSerial = 1;

// NaN, infinity and negative lengths become 0, which Locate treats as already at the end.
float SaneSeconds(float s) { return std::isfinite(s) && s > 0.f ? s : 0.f; }
}  // namespace

// Only the outermost Busy frees slots; an inner one ending must not clear a record that an outer
// Step still refers to.
TweenSystem::Busy::~Busy() {
  if (--sys.busy_ == 0) sys.FlushReleases();
}

TweenSystem::TweenSystem() : world_(World::current()) {
  if (!world_) log::Platform("TweenSystem made outside a world: its tweens will not run");
  Reserve(kPageSize);
}

TweenSystem::TweenSystem(World& world) : world_(&world) { Reserve(kPageSize); }

TweenSystem::~TweenSystem() = default;

void TweenSystem::AddPage() {
  // Growing the vector moves only the page pointers, so a TweenRecord& held across a callback that
  // creates tweens stays valid. New records have serial 0 and read as free.
  pages_.push_back(std::make_unique<TweenRecord[]>(kPageSize));
  // Killing never allocates: both lists can hold every slot.
  free_.reserve(pages_.size() * kPageSize);
  pendingFree_.reserve(pages_.size() * kPageSize);
}

void TweenSystem::Reserve(size_t n) {
  while (pages_.size() * kPageSize < n) AddPage();
}

TweenHandle TweenSystem::Create(TweenValue value, TweenProperty property, ObjectId target, Vec4 end,
                                float duration) {
  uint32_t i;
  // Reusing freed slots first keeps used_ low, and with it the range that each pass has to scan.
  if (!free_.empty()) {
    i = free_.back();
    free_.pop_back();
  } else {
    if (used_ == pages_.size() * kPageSize) AddPage();
    i = used_++;
  }
  TweenRecord& r = at(i);
  r = TweenRecord{};
  // The fresh serial makes older handles to this slot stale.
  r.serial = gNextSerial++;
  r.value = value;
  r.property = property;
  r.target = target;
  r.end = end;
  r.duration = SaneSeconds(duration);
  ++live_;
  return TweenHandle(i, r.serial);
}

// Both tests are needed: killed covers a slot still waiting to be freed, the serial one that has
// been cleared or reused.
bool TweenSystem::Alive(uint32_t i, uint64_t serial) const {
  const TweenRecord& r = at(i);
  return r.serial == serial && !r.killed;
}

int TweenSystem::FindIndex(TweenHandle h) const {
  // Free slots hold serial 0 themselves, so a default handle would match one without this test.
  // The bound keeps at() inside the pages for an index this system never handed out.
  if (h.serial() == 0 || h.index() >= used_) return -1;
  return Alive(h.index(), h.serial()) ? static_cast<int>(h.index()) : -1;
}

TweenRecord* TweenSystem::Find(TweenHandle h) {
  const int i = FindIndex(h);
  return i < 0 ? nullptr : &at(static_cast<uint32_t>(i));
}

const TweenRecord* TweenSystem::Find(TweenHandle h) const {
  const int i = FindIndex(h);
  return i < 0 ? nullptr : &at(static_cast<uint32_t>(i));
}

// --- running -------------------------------------------------------------------

bool TweenSystem::Startup(TweenRecord& r) {
  if (!world_) return false;
  // The start must be known first, because the corrections below measure the end against it.
  if (!r.hasFrom && !ReadTween(*world_, r, r.start)) return false;
  if (r.property == TweenProperty::EulerAngles || r.property == TweenProperty::LocalEulerAngles) {
    // The shortest way round on each axis: 350 -> 10 turns 20 degrees, not 340.
    for (int a = 0; a < 3; ++a) r.end[a] = r.start[a] + DeltaAngle(r.start[a], r.end[a]);
  }
  // q and -q are the same rotation. With the end on the start's side, the step that EvaluateTween
  // repeats for Incremental loops turns at most 180 degrees.
  if (r.value == TweenValue::Quat && glm::dot(r.start, r.end) < 0.f) r.end = -r.end;
  for (int a = 0; a < 3; ++a) {
    // MoveAxis passes 0 for axes it does not own; ending them where they start makes their change
    // zero.
    if (!(r.axisMask & (1u << a))) r.end[a] = r.start[a];
  }
  r.started = true;
  return true;
}

// After false the caller must leave the record alone: with no Busy held, its slot has already been
// cleared.
bool TweenSystem::Apply(uint32_t i) {
  TweenRecord& r = at(i);
  if (world_ && WriteTween(*world_, r, EvaluateTween(r, r.position))) return true;
  KillAt(i, false);
  return false;
}

void TweenSystem::FireUpdate(uint32_t i) {
  TweenRecord& r = at(i);
  if (!r.onUpdate) return;
  // Moved out while it runs, so the callback may replace it or kill the tween.
  const uint64_t serial = r.serial;
  std::function<void()> fn = std::move(r.onUpdate);
  // A moved-from std::function has an unspecified value, so it is emptied for the check after the
  // call.
  r.onUpdate = nullptr;
  fn();
  if (Alive(i, serial) && !r.onUpdate) r.onUpdate = std::move(fn);
}

void TweenSystem::Finish(uint32_t i) {
  TweenRecord& r = at(i);
  const uint64_t serial = r.serial;
  // Set before the callback, so a Complete() from inside it returns early in CompleteAt and does
  // not fire completion again.
  r.completed = true;
  r.playing = false;
  if (r.onComplete) {
    std::function<void()> fn = std::move(r.onComplete);
    r.onComplete = nullptr;
    fn();
    // Put back so that a tween kept with autoKill off fires again after a restart.
    if (Alive(i, serial) && !r.onComplete) r.onComplete = std::move(fn);
  }
  // The callback may have rewound and replayed it; then it lives on.
  if (Alive(i, serial) && r.completed && r.autoKill) KillAt(i, false);
}

void TweenSystem::Step(uint32_t i, float dt) {
  TweenRecord& r = at(i);
  const uint64_t serial = r.serial;
  if (!r.playing || r.completed) return;
  if (r.backwards) {
    // The delay plays no part on the way back, and no Startup is needed because PlayBackwards
    // refuses a tween that has not started.
    r.position = std::max(0.0, r.position - dt);
  } else {
    if (r.delayLeft > 0.f) {
      // With 0.05 s of delay left and a 0.1 s frame, delayLeft becomes -0.05 and the remaining
      // 0.05 s moves the tween.
      r.delayLeft -= dt;
      if (r.delayLeft > 0.f) return;
      dt = -r.delayLeft;  // what is left of the frame after the delay
      r.delayLeft = 0.f;
    }
    if (!r.started && !Startup(r)) {
      KillAt(i, false);
      return;
    }
    // The clamp makes the last value exact after a long frame; for endless tweens the total is
    // infinity and nothing is clamped.
    r.position = std::min(r.position + dt, r.totalDuration());
  }
  if (!Apply(i)) return;
  FireUpdate(i);
  // onUpdate may have killed, paused or completed the tween, and then the end checks no longer
  // apply. A zero-length tween passes the finite check on its first step, since 0 >= 0.
  if (!Alive(i, serial) || r.completed || !r.playing) return;
  if (r.backwards) {
    if (r.position <= 0.0) r.playing = false;  // back at the start: rests there
  } else if (!r.endless() && r.position >= r.totalDuration()) {
    Finish(i);
  }
}

void TweenSystem::Advance(TweenUpdate kind, float dt) {
  // Written as !(dt > 0) so that NaN is refused along with zero, as at time scale 0.
  if (live_ == 0 || !(dt > 0.f)) return;
  Busy busy(*this);
  // A callback may fill a free slot ahead of i. Its serial is at or above this mark, so the pass
  // skips it; the bound n alone would only exclude newly used slots.
  const uint64_t bornBefore = gNextSerial;
  const uint32_t n = used_;
  for (uint32_t i = 0; i < n; ++i) {
    const TweenRecord& r = at(i);
    if (r.serial == 0 || r.killed || r.serial >= bornBefore || r.update != kind) continue;
    Step(i, dt);
  }
}

void TweenSystem::OnFixedStep() {
  if (!world_) return;
  Advance(TweenUpdate::Physics, world_->time().fixedDeltaTime());
}

void TweenSystem::OnFrame() {
  if (!world_) return;
  Advance(TweenUpdate::Frame, world_->time().deltaTime());
  // This pass takes its own serial mark, so a RealTime tween made by a Frame callback already
  // moves here.
  Advance(TweenUpdate::RealTime, world_->time().unscaledDeltaTime());
}

// --- controls ------------------------------------------------------------------

void TweenSystem::CompleteAt(uint32_t i) {
  // The caller must hold a Busy, since r is used across callbacks that may kill the tween.
  TweenRecord& r = at(i);
  if (r.completed) return;
  const uint64_t serial = r.serial;
  if (!r.started && !Startup(r)) {
    KillAt(i, false);
    return;
  }
  r.delayLeft = 0.f;
  if (r.endless()) {
    if (r.duration > 0.f) {
      const double d = r.duration;
      // Position 3 in 2 s loops moves to (1 + 1) * 2 = 4, the end of the current loop.
      r.position = (std::floor(r.position / d) + 1.0) * d;
    }
  } else {
    r.position = r.totalDuration();
  }
  // Must come before Apply: Locate needs the flag to read an endless position of 4 as the end of
  // loop 1 rather than the start of loop 2.
  r.completed = true;
  r.playing = false;
  if (!Apply(i)) return;
  FireUpdate(i);
  // If onUpdate rewound the tween, completed is false again and completion is not fired.
  if (Alive(i, serial) && r.completed) Finish(i);
}

void TweenSystem::KillAt(uint32_t i, bool complete) {
  const uint64_t serial = at(i).serial;
  if (complete) {
    Busy busy(*this);
    CompleteAt(i);
  }
  // With autoKill on, CompleteAt has already killed the tween through Finish; going on would count
  // live_ down twice and free the slot twice.
  if (!Alive(i, serial)) return;
  at(i).killed = true;
  --live_;
  if (busy_ > 0) {
    pendingFree_.push_back(i);
  } else {
    Release(i);
  }
}

void TweenSystem::Release(uint32_t i) {
  // Drops the callbacks too, and with them whatever they captured.
  at(i) = TweenRecord{};
  free_.push_back(i);
}

void TweenSystem::FlushReleases() {
  for (uint32_t i : pendingFree_) Release(i);
  pendingFree_.clear();
}

void TweenSystem::Kill(TweenHandle h, bool complete) {
  const int i = FindIndex(h);
  if (i >= 0) KillAt(static_cast<uint32_t>(i), complete);
}

void TweenSystem::Complete(TweenHandle h) {
  const int i = FindIndex(h);
  if (i < 0) return;
  Busy busy(*this);
  CompleteAt(static_cast<uint32_t>(i));
}

void TweenSystem::Play(TweenHandle h) {
  if (TweenRecord* r = Find(h); r && !r->completed) r->playing = true;
}

void TweenSystem::PlayForward(TweenHandle h) {
  if (TweenRecord* r = Find(h); r && !r->completed) {
    r->backwards = false;
    r->playing = true;
  }
}

void TweenSystem::PlayBackwards(TweenHandle h) {
  TweenRecord* r = Find(h);
  if (!r || !r->started) return;  // nothing played yet: already at the start
  // Step skips completed tweens, so a finished one could not play back with this still set.
  r->completed = false;
  r->backwards = true;
  r->playing = r->position > 0.0;
}

void TweenSystem::Pause(TweenHandle h) {
  if (TweenRecord* r = Find(h)) r->playing = false;
}

void TweenSystem::Rewind(TweenHandle h) {
  const int found = FindIndex(h);
  if (found < 0) return;
  const auto i = static_cast<uint32_t>(found);
  TweenRecord& r = at(i);
  Busy busy(*this);
  // A tween that never ran has no start value to go back to, so it is taken now.
  if (!r.started && !Startup(r)) {
    KillAt(i, false);
    return;
  }
  r.position = 0.0;
  r.delayLeft = r.delay;
  r.completed = false;
  r.backwards = false;
  r.playing = false;
  if (!Apply(i)) return;
  FireUpdate(i);
}

void TweenSystem::Restart(TweenHandle h) {
  Rewind(h);
  // Looked up again because Rewind, or the onUpdate it fires, may have killed the tween.
  if (TweenRecord* r = Find(h)) r->playing = true;
}

void TweenSystem::SetFrom(TweenHandle h, Vec4 from) {
  const int found = FindIndex(h);
  if (found < 0) return;
  const auto i = static_cast<uint32_t>(found);
  TweenRecord& r = at(i);
  if (r.started) {
    log::Dev("tween: From() after the tween started is ignored");
    return;
  }
  r.start = from;
  // Makes Startup keep the given start instead of reading the target. Running it here rather than
  // at the first step lets the value be written at once, even while a delay is pending.
  r.hasFrom = true;
  if (!Startup(r)) {
    KillAt(i, false);
    return;
  }
  Busy busy(*this);
  Apply(i);
}

// --- by target -----------------------------------------------------------------

int TweenSystem::KillTarget(ObjectId target, bool complete) {
  if (live_ == 0 || !target.valid()) return 0;
  Busy busy(*this);
  // Completion callbacks may start new tweens on the same object; the mark spares them and keeps
  // the loop from chasing them.
  const uint64_t bornBefore = gNextSerial;
  int count = 0;
  for (uint32_t i = 0; i < used_; ++i) {
    const TweenRecord& r = at(i);
    if (r.serial == 0 || r.killed || r.serial >= bornBefore) continue;
    if (r.target != target && r.linkObject != target) continue;
    ++count;
    KillAt(i, complete);
  }
  return count;
}

int TweenSystem::CompleteTarget(ObjectId target) {
  if (live_ == 0 || !target.valid()) return 0;
  Busy busy(*this);
  const uint64_t bornBefore = gNextSerial;
  int count = 0;
  for (uint32_t i = 0; i < used_; ++i) {
    const TweenRecord& r = at(i);
    // Already completed tweens are left out, so they are not counted.
    if (r.serial == 0 || r.killed || r.serial >= bornBefore || r.completed) continue;
    if (r.target != target && r.linkObject != target) continue;
    ++count;
    CompleteAt(i);
  }
  return count;
}

bool TweenSystem::IsTweening(ObjectId target) const {
  if (live_ == 0 || !target.valid()) return false;
  for (uint32_t i = 0; i < used_; ++i) {
    const TweenRecord& r = at(i);
    // Paused tweens do not count, but one still in its delay does, because playing is already
    // true.
    if (r.serial == 0 || r.killed || r.completed || !r.playing) continue;
    if (r.target == target || r.linkObject == target) return true;
  }
  return false;
}

int TweenSystem::KillAll(bool complete) {
  if (live_ == 0) return 0;
  Busy busy(*this);
  const uint64_t bornBefore = gNextSerial;
  int count = 0;
  for (uint32_t i = 0; i < used_; ++i) {
    const TweenRecord& r = at(i);
    if (r.serial == 0 || r.killed || r.serial >= bornBefore) continue;
    ++count;
    KillAt(i, complete);
  }
  return count;
}

// Killed without completing, so no onComplete runs for an object that is being destroyed.
void TweenSystem::OnObjectDestroyed(GameObject& object) { KillTarget(object.id(), false); }

void TweenSystem::OnComponentDestroyed(Component& component) {
  if (live_ == 0) return;
  const uint64_t serial = component.serial();
  for (uint32_t i = 0; i < used_; ++i) {
    const TweenRecord& r = at(i);
    // Killing without completion runs no tween callback, so the loop needs no Busy; a slot
    // released on the way reads serial 0.
    if (r.serial != 0 && !r.killed && r.linkSerial == serial) KillAt(i, false);
  }
}

void TweenSystem::OnSceneUnloaded() {
  if (live_ == 0) return;
  for (uint32_t i = 0; i < used_; ++i) {
    const TweenRecord& r = at(i);
    if (r.serial != 0 && !r.killed && !r.target.valid() && !r.linkObject.valid()) KillAt(i, false);
  }
}

}  // namespace pursuit
