/*
 * A tween handle keeps no pointer to its record: each call looks the record up again through the
 * tween system by the handle itself. When the lookup finds nothing, setters change nothing and
 * queries answer false or 0, so a handle may be used after its tween is gone. Simple settings are
 * written straight into the record, while start values and playback go through the system. Setters
 * return the handle so that they can be chained.
 */
#include "engine/tween/tween_handle.h"

#include <cmath>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"

namespace pursuit {

// Serial 0 marks a handle without a tween, which gets no system at all. Callers must also expect
// null from Tweens::system().
TweenSystem* TweenHandle::system() const { return serial_ != 0 ? Tweens::system() : nullptr; }

// Null when there is no system or it no longer finds this tween. Use the pointer within the call
// that fetched it and don't store it.
TweenRecord* TweenHandle::record() const {
  TweenSystem* s = system();
  return s ? s->Find(*this) : nullptr;
}

// --- settings -------------------------------------------------------------------

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (TweenRecord* r = record()) r->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
  if (TweenRecord* r = record()) {
    // Any negative count is stored as -1 and 0 becomes a single loop: -5 gives -1, 0 gives 1, 3
    // stays 3.
    r->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    r->loopType = type;
  }
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  // Only while the tween has not moved yet (From() may already have taken its start).
  if (TweenRecord* r = record(); r && r->position <= 0.0 && r->delayLeft == r->delay) {
    // Negative, NaN and infinite delays become 0. Infinity would pass the > 0 test, hence the
    // separate finite check.
    r->delay = std::isfinite(seconds) && seconds > 0.f ? seconds : 0.f;
    // Keeping both values equal lets a later SetDelay still pass the check above. Once part of the
    // delay is used up, say 1.5 of 2 seconds left, further calls are silently ignored.
    r->delayLeft = r->delay;
  }
  return *this;
}

TweenHandle& TweenHandle::SetUpdate(TweenUpdate update) {
  if (TweenRecord* r = record()) r->update = update;
  return *this;
}

TweenHandle& TweenHandle::SetAutoKill(bool on) {
  if (TweenRecord* r = record()) r->autoKill = on;
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
  if (TweenRecord* r = record()) r->onComplete = std::move(fn);
  return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> fn) {
  if (TweenRecord* r = record()) r->onUpdate = std::move(fn);
  return *this;
}

// Records the object's id together with the component's serial, so the link names this one
// component and not just its object. A later SetLink of either kind replaces it.
TweenHandle& TweenHandle::SetLink(const Component& owner) {
  if (TweenRecord* r = record()) {
    r->linkObject = owner.gameObject().id();
    r->linkSerial = owner.serial();
  }
  return *this;
}

TweenHandle& TweenHandle::SetLink(const GameObject& owner) {
  if (TweenRecord* r = record()) {
    r->linkObject = owner.id();
    // Serial 0 means the link is to the object alone, and clears what an earlier component link
    // left here.
    r->linkSerial = 0;
  }
  return *this;
}

TweenHandle& TweenHandle::SetTarget(const GameObject& target) {
  if (TweenRecord* r = record()) {
    if (r->property != TweenProperty::Custom) {
      log::Dev("tween: SetTarget on a transform tween is ignored (it belongs to its transform)");
    } else {
      r->target = target.id();
    }
  }
  return *this;
}

// Start values travel to the system as a Vec4 whatever the tween's kind, so one number is spread
// according to that kind: From(2) gives (2, 0, 0, 0) for a float, (2, 2, 2, 0) for a Vec3 and (2,
// 2, 2, 2) for a Vec4. The system needs no null check here, as a record can only have come from
// it.
TweenHandle& TweenHandle::From(float v) {
  if (TweenRecord* r = record()) {
    switch (r->value) {
      case TweenValue::Float:
        system()->SetFrom(*this, Vec4(v, 0.f, 0.f, 0.f));
        break;
      case TweenValue::Vec3:
        system()->SetFrom(*this, Vec4(v, v, v, 0.f));
        break;  // uniform
      case TweenValue::Vec4:
        system()->SetFrom(*this, Vec4(v));
        break;
      case TweenValue::Quat:
      case TweenValue::None:
        log::Dev("tween: From(float) on this tween is ignored");
        break;
    }
  }
  return *this;
}

TweenHandle& TweenHandle::From(Vec3 v) {
  if (TweenRecord* r = record()) {
    if (r->value != TweenValue::Vec3) {
      log::Dev("tween: From(Vec3) on a tween of another kind is ignored");
    } else {
      system()->SetFrom(*this, Vec4(v, 0.f));
    }
  }
  return *this;
}

TweenHandle& TweenHandle::From(Vec4 v) {
  if (TweenRecord* r = record()) {
    if (r->value != TweenValue::Vec4) {
      log::Dev("tween: From(Vec4) on a tween of another kind is ignored");
    } else {
      system()->SetFrom(*this, v);
    }
  }
  return *this;
}

TweenHandle& TweenHandle::From(Quat q) {
  if (TweenRecord* r = record()) {
    if (r->value != TweenValue::Quat) {
      log::Dev("tween: From(Quat) on a tween of another kind is ignored");
    } else {
      // Packed in x, y, z, w order, with the scalar part last.
      system()->SetFrom(*this, Vec4(q.x, q.y, q.z, q.w));
    }
  }
  return *this;
}

// Chainable, unlike the controls below, so a tween can be paused in the same expression that sets
// it up.
TweenHandle& TweenHandle::Pause() {
  if (TweenSystem* s = system()) s->Pause(*this);
  return *this;
}

// --- controls -------------------------------------------------------------------

void TweenHandle::Kill(bool complete) {
  // Like the other controls, this passes the handle on without looking up the record first;
  // finding the tween is left to the system.
  if (TweenSystem* s = system()) s->Kill(*this, complete);
}
void TweenHandle::Complete() {
  if (TweenSystem* s = system()) s->Complete(*this);
}
void TweenHandle::Play() {
  if (TweenSystem* s = system()) s->Play(*this);
}
void TweenHandle::PlayForward() {
  if (TweenSystem* s = system()) s->PlayForward(*this);
}
void TweenHandle::PlayBackwards() {
  if (TweenSystem* s = system()) s->PlayBackwards(*this);
}
void TweenHandle::Rewind() {
  if (TweenSystem* s = system()) s->Rewind(*this);
}
void TweenHandle::Restart() {
  if (TweenSystem* s = system()) s->Restart(*this);
}

// --- queries --------------------------------------------------------------------

bool TweenHandle::IsActive() const { return record() != nullptr; }

// The playing flag alone is not enough: a completed tween whose record is still kept must not
// count as playing.
bool TweenHandle::IsPlaying() const {
  const TweenRecord* r = record();
  return r && r->playing && !r->completed;
}

// False also when the record is gone, so a tween removed after finishing no longer reports
// complete. Check IsActive to tell that from one still under way.
bool TweenHandle::IsComplete() const {
  const TweenRecord* r = record();
  return r && r->completed;
}

bool TweenHandle::IsBackwards() const {
  const TweenRecord* r = record();
  return r && r->backwards;
}

// Reads 0 both for a tween that has not moved and for a handle without a record, as do the two
// queries below.
float TweenHandle::Elapsed() const {
  const TweenRecord* r = record();
  return r ? static_cast<float>(r->position) : 0.f;
}

float TweenHandle::ElapsedPercentage() const {
  const TweenRecord* r = record();
  return r ? r->percent() : 0.f;
}

int TweenHandle::CompletedLoops() const {
  const TweenRecord* r = record();
  return r ? r->completedLoops() : 0;
}

}  // namespace pursuit
