/*
 * Moves a storm on a timer: Start parks it far below the ground, Appear puts it beside the target,
 * and Update steers it towards that target until its lifespan runs out or the game ends. After
 * that it is not hidden but heads for a point far ahead of the target until the next Appear.
 * FixedUpdate adds the pull on nearby objects and rests while the storm is hidden or the game is
 * halted.
 */
#include "setpieces/tornado.h"

#include "engine/core/world.h"
#include "engine/physics/physics_types.h"
#include "game/game_manager.h"
#include "world/collision_layers.h"

namespace pursuit {

float Tornado::Now() const { return static_cast<float>(world().time().time()); }

void Tornado::Start() {
  if (const GameManager* gm = GameManager::Instance()) target = gm->getPlayerTransform(false);
  transform().SetPosition(kHidden);
  hidden = true;
  goAway = true;
  nextTime = Now() + hiddenDelay;
  endTime = 0.f;
}

void Tornado::Appear() {
  GameObject* t = target.get();
  if (!t) {
    if (const GameManager* gm = GameManager::Instance()) target = gm->getPlayerTransform(false);
    t = target.get();
  }
  const float now = Now();
  // Set before the target test, so a try without a target waits a full stormRate before the next
  // one.
  nextTime = now + stormRate;
  if (!t) return;
  Vec3 at = t->transform.position() + t->transform.right() * kAppearSide;
  at.y = 0.f;
  transform().SetPosition(at);
  Vec3 to = t->transform.position() - at;
  to.y = 0.f;
  curVel = glm::dot(to, to) > 1e-6f ? glm::normalize(to) : kVecForward;
  hidden = false;
  goAway = false;
  endTime = now + lifespan;
  ++appearances;
}

void Tornado::Update() {
  const GameManager* gm = GameManager::Instance();
  const float now = Now();
  if (now > endTime || (gm && gm->isGameOver())) goAway = true;
  if (now > nextTime) Appear();
  if (hidden || (gm && gm->isHalted())) return;
  const GameObject* t = target.get();
  if (!t) return;
  const Vec3 here = transform().position();
  Vec3 goal = t->transform.position();
  if (goAway) goal += t->transform.forward() * kLeaveDistance;
  Vec3 want = goal - here;
  want.y = 0.f;
  if (glm::dot(want, want) < 1e-6f) return;
  want = glm::normalize(want);
  const float dt = world().time().deltaTime();
  // A blend of unit vectors, so curVel is at most 1 long and the storm covers at most 4 * 11 = 44
  // of the 90 units in one lifespan.
  curVel += (want - curVel) * Clamp01(slowness * dt);
  transform().SetPosition(here + curVel * speed * dt);
}

}  // namespace pursuit

namespace pursuit {

void Tornado::FixedUpdate() {
  GameManager* gm = GameManager::Instance();
  if (hidden || !gm || gm->isHalted()) return;
  constexpr LayerMask kDrawn = LayerBit(kPlayerLayer) | LayerBit(kPursuerLayer) |
                               LayerBit(kWreckLayer) | LayerBit(kPropLayer) |
                               LayerBit(kDetachedLayer);
  // `power` is the velocity change of a tenth of a second; one step's share of it.
  const float perStep = power * world().time().fixedDeltaTime() * 10.f;
  // With power -3 and a 0.02 s step, perStep is -3 * 0.02 * 10 = -0.6.
  gm->ExplosionForce(transform().position(), radius, perStep, kDrawn);
}

}  // namespace pursuit
