/*
 * Runs a wave on a game-time timer: once `next` has passed during a run, Update asks Placement for
 * a spot around the player and clones the template there. Placement branches on the pattern, and
 * the square pattern walks the list that Start built and shuffled. A counter of elapsed intervals
 * ends the spawner.
 */
#include "enemies/count_spawn.h"

#include "enemies/spawn_patterns.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/game_manager.h"
#include "progress/my_utils.h"
#include "world/spawn_on_disable.h"

namespace pursuit {

void CountSpawn::RemapRefs(RefRemap& remap) {
  remap(enemyType);
  remap(player);
}

void CountSpawn::Start() {
  next = static_cast<float>(world().time().time()) + rate;
  sijainnit = SquareLocations(4, static_cast<float>(radius), true);
  MyUtils::Shuffled(sijainnit, world().random());
}

PosRot CountSpawn::Placement(Vec3 p) {
  const GameManager* gm = GameManager::Instance();
  const float r = static_cast<float>(radius);
  Random& random = world().random();
  switch (spawnPattern) {
    case SpawnPattern::playerVelocity:
      return PlayerVelocitySpawn(p, gm ? gm->getPlayerVelocity() : kVecZero, r);
    case SpawnPattern::randomSquare: {
      if (sijainnit.empty()) return {p, kQuatIdentity};
      // The index wraps, so a wave with more copies than spots reuses them in the same order.
      if (index >= static_cast<int>(sijainnit.size())) index = 0;
      const PosRot out = SquareSpawn(p, sijainnit[static_cast<size_t>(index)], heightPosFix);
      index = (index + 1) % static_cast<int>(sijainnit.size());
      return out;
    }
    case SpawnPattern::fromAbove: {
      Vec2 d = random.InsideUnitCircle();
      const float len = glm::length(d);
      d = len > 1e-6f ? d / len : Vec2(0.f, 1.f);
      return FromAboveSpawn(p, d, random.Value(), r, heightPosFix, lookAtPlayer);
    }
    case SpawnPattern::randomCircle:
      break;
  }
  const Vec2 d2 = random.InsideUnitCircle();
  const float len = glm::length(d2);
  // A random point at the very centre has no direction; forward stands in, so the copy still lands
  // a full radius away.
  const Vec3 dir = len > 1e-6f ? Vec3(d2.x / len, 0.f, d2.y / len) : kVecForward;
  const Vec3 at = p + dir * r;
  return {at, FacingPoint(at, p)};
}

void CountSpawn::Update() {
  const float now = static_cast<float>(world().time().time());
  if (now <= next) return;
  GameManager* gm = GameManager::Instance();
  if (!gm || gm->run().gameOver || !gm->run().gameStarted) return;  // and again next frame
  log::Dev("CountSpawn() {}", now);
  // Counted from this frame and not from the old `next`, so a long wait before the run yields one
  // copy, not a burst.
  next = now + rate;
  if (!player) player = gm->getPlayerTransform(true);
  const GameObject* target = player.get();
  const GameObject* t = enemyType.get();
  if (target && t) {
    const PosRot at = Placement(target->transform.position());
    GameObject* copy = world().Instantiate(*t, at.position, at.rotation);
    // A wave member that is wrecked goes for good.
    if (copy && !copy->GetComponent<RemoveOnDisable>()) copy->AddComponent<RemoveOnDisable>();
  }
  // An interval counts even when no copy was made, so an empty template cannot keep the spawner
  // alive.
  if (++currentSpawned >= totalCount) world().Destroy(&gameObject());
}

}  // namespace pursuit
