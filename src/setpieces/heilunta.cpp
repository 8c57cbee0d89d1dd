/*
 * Tilts an object at once when a player or pursuer touches it, then eases it back to the rotation
 * it had when enabled. Contacts during a swing are ignored, so tilts never add up.
 */
#include "setpieces/heilunta.h"

#include "engine/core/world.h"
#include "setpieces/setpiece_calls.h"
#include "world/collision_layers.h"

namespace pursuit {

void Heilunta::OnEnable() {
  swinging = false;
  restRot = transform().localRotation();
}

void Heilunta::OnTriggerEnter(Collider& other) {
  const int layer = setpieces::Who(other).layer();
  if (swinging || (layer != kPlayerLayer && layer != kPursuerLayer)) return;
  Random& random = world().random();
  const float aboutForward = random.Value() < 0.5f ? angle : -angle;
  const float aboutRight = random.Value() < 0.5f ? angle : -angle;
  transform().SetLocalRotation(restRot * QuatFromEuler({aboutRight, 0.f, aboutForward}));
  swinging = true;
  swingEnds = static_cast<float>(world().time().time()) + kSwingTime;
}

void Heilunta::Update() {
  if (!swinging) return;
  Transform& t = transform();
  if (static_cast<float>(world().time().time()) >= swingEnds) {
    // The easing only closes a share of the gap each frame; after 0.36 s at speed 4 nearly a
    // quarter of the tilt is left, and this removes it.
    t.SetLocalRotation(restRot);
    swinging = false;
    return;
  }
  t.SetLocalRotation(
      glm::slerp(t.localRotation(), restRot, Clamp01(speed * world().time().deltaTime())));
}

}  // namespace pursuit
