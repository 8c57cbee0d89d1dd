/*
 * Passes a component's requests on to its owner's world: switching on and off, timers and
 * routines. Timers are filed under the component itself, routines under its serial. transform(),
 * world() and the calls built on them follow owner_ unchecked, so the component must be attached
 * to an object first.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace pursuit {

Transform& Component::transform() const { return owner_->transform; }
World& Component::world() const { return owner_->world(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // On an inactive object only the flag changes; GameObject::PropagateActivation visits the
  // components when the object's activity next changes.
  if (!owner_ || !owner_->activeInHierarchy()) return;
  if (on) {
    world().ActivateComponent(*this);
  } else {
    world().DeactivateComponent(*this);
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->activeInHierarchy();
}

void Component::Invoke(std::string_view name, float delay, std::function<void()> action) {
  World& w = world();
  // The due time is absolute: at game time 10 a delay of 2 gives 12. The 0.0 means no repeat, and
  // false selects the game clock.
  w.timers().Add(*this, name, w.time().time() + delay, 0.0, false, std::move(action));
}

void Component::InvokeRepeating(std::string_view name, float delay, float rate,
                                std::function<void()> action) {
  World& w = world();
  // A rate of zero would fire forever within one frame; treat it as every frame's worth.
  const double interval = rate > 0.f ? rate : Time::kFixedStep;
  w.timers().Add(*this, name, w.time().time() + delay, interval, false, std::move(action));
}

void Component::InvokeRealtime(std::string_view name, float delay, std::function<void()> action) {
  World& w = world();
  // The due time comes from the real clock, so the flag must be true to match it.
  w.timers().Add(*this, name, w.time().realTime() + delay, 0.0, true, std::move(action));
}

void Component::CancelInvoke() { world().timers().Cancel(*this); }
void Component::CancelInvoke(std::string_view name) { world().timers().Cancel(*this, name); }
bool Component::IsInvoking() const { return world().timers().Pending(*this); }
bool Component::IsInvoking(std::string_view name) const {
  return world().timers().Pending(*this, name);
}

RoutineId Component::StartRoutine(Routine routine) {
  if (!owner_->activeInHierarchy()) return {};  // an inactive object runs no routines
  return world().routines().Start(serial_, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { world().routines().Stop(id); }
void Component::StopAllRoutines() { world().routines().StopOwner(serial_); }

}  // namespace pursuit
