/*
 * Places its node above the target once after activation and then, when unlocked, follows it with
 * an eased or a direct move.
 */
#include "vehicles/follower.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace pursuit {

void Follower::SetTarget(GameObject* node) {
  target = node;
  log::Dev("setting target to: {}", node ? node->name : std::string("none"));
}

void Follower::OnEnable() { framesActive_ = 0; }

void Follower::LateUpdate() {
  if (framesActive_ < 2) {
    // Waits one frame for the scene to settle, then jumps above the target.
    if (++framesActive_ == 2) {
      // This jump ignores movementLock, which is checked only further down.
      if (const GameObject* t = target.get()) {
        transform().SetPosition(t->transform.position() + Vec3(0.f, 2.6f, 0.f));
      }
    }
    return;
  }
  if (movementLock) return;
  if (!target) {
    log::Dev("target missing");
    // A lost target is looked up again in every frame until one is found.
    target = world().FindWithTag("Player");
    if (!target) return;
  }
  const Vec3 targetPos = target->transform.position();
  wantedPos = targetPos + Vec3(0.f, 1.f, 0.f);
  if (smooth) {
    // At 0.02 s and speed 3.5 the node covers 7 percent of the remaining way; the limit of 1 stops
    // a long frame from overshooting.
    const float t = std::clamp(world().time().deltaTime() * smoothSpeed, 0.f, 1.f);
    const Vec3 here = transform().position();
    transform().SetPosition(here + (wantedPos - here) * t);
  } else {
    transform().SetPosition(wantedPos);
  }
  targetPrevPos = targetPos;
}

}  // namespace pursuit
