/*
 * Flies a bird from its first trigger contact until its time is up and it is out of view.
 * OnTriggerEnter starts the clocks, Update steers towards a goal that Pick keeps replacing, and
 * OnEnable arms it again.
 */
#include "setpieces/bird_flyer.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/physics_types.h"
#include "game/game_manager.h"
#include "setpieces/setpiece_calls.h"

namespace pursuit {

void BirdFlyer::OnEnable() {
  isDone = false;
  flying = false;
  // Counts as seen until told otherwise, so the bird cannot vanish before an invisible callback
  // has come.
  seen_ = true;
}

void BirdFlyer::OnTriggerEnter(Collider& other) {
  if (isDone || !(mask & LayerBit(setpieces::Who(other).layer()))) return;
  isDone = true;
  flying = true;
  const float now = static_cast<float>(world().time().time());
  startedAt = now;
  endTime = now + lifespan;
  nextPick = now;
}

void BirdFlyer::Pick() {
  Random& r = world().random();
  const Vec3 here = transform().position();
  goal = here + Vec3{r.Range(-15.f, 15.f), r.Range(0.f, 9.f), r.Range(-15.f, 15.f)};
  // From a height of 15, a draw of 8 gives 23, cut to the default ceiling of 20.
  goal.y = std::min(goal.y, ceiling);
  nextPick = static_cast<float>(world().time().time()) + r.Range(0.f, maxWaitTime);
}

void BirdFlyer::Update() {
  if (!flying) return;
  const GameManager* gm = GameManager::Instance();
  if (gm && gm->isHalted()) return;
  const float now = static_cast<float>(world().time().time());
  if (now > endTime && !seen_) {
    gameObject().SetActive(false);
    return;
  }
  if (now >= nextPick) Pick();
  const float dt = world().time().deltaTime();
  Transform& t = transform();
  const Vec3 to = goal - t.position();
  // Skips a goal closer than 0.01 units, where normalizing could divide by zero.
  if (glm::dot(to, to) > 1e-4f)
    t.SetRotation(glm::slerp(t.rotation(), LookRotation(glm::normalize(to)), Clamp01(0.8f * dt)));
  // Between 4 and 6 units a second, over a 4 s swing.
  const float speed = 5.f + std::sin((now - startedAt) * glm::two_pi<float>() / 4.f);
  t.Translate(t.forward() * speed * dt);
}

}  // namespace pursuit
