/*
 * Runs one spawner's clock. Start prepares the pattern's data and the first due time, Update
 * decides whether a copy is due, and Spawn places it through NextPlacement. The due time, next, is
 * pushed ahead while the game is halted, not started or over, so no backlog builds up. The square
 * patterns have no points until Start has built them.
 */
#include "enemies/spawn_rate.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/game_manager.h"
#include "progress/my_utils.h"
#include "world/spawn_on_disable.h"

namespace pursuit {

std::vector<int> SpawnRate::DefaultRotations() {
  std::vector<int> r;
  for (int a = 0; a < 360; a += 15) r.push_back(a);
  return r;
}

float SpawnRate::Now() const { return static_cast<float>(world().time().time()); }

void SpawnRate::RemapRefs(RefRemap& remap) {
  remap(enemyType);
  remap(player);
}

void SpawnRate::Start() {
  Random& random = world().random();
  currentlySpawned = 0;
  coinCount = 0;
  if (randomizeRate) {
    // The draw picks the steps with chances of 20, 30 and 50 percent: 0.1 adds rateStep[0], 0.3
    // adds rateStep[1], 0.7 adds rateStep[2]. Since rate is an interval in seconds, a larger step
    // means fewer copies.
    const float u = random.Value();
    rate += static_cast<float>(u < 0.2f ? rateStep[0] : (u < 0.5f ? rateStep[1] : rateStep[2]));
  }
  startTime = Now() + static_cast<float>(startAt);
  next = Now() + rate;
  if (triggerAtZarvocalypse) startTime = 0.f;
  switch (spawnPattern) {
    case SpawnPattern::randomCircle:
    case SpawnPattern::shuffledCircle:
      MyUtils::Shuffled(rotations, random);
      break;
    case SpawnPattern::randomSquare:
      squareLocations = SquareLocations(squareSplit, static_cast<float>(radius), true);
      MyUtils::Shuffled(squareLocations, random);
      break;
    case SpawnPattern::square:
      squareLocations = SquareLocations(squareSplit, static_cast<float>(radius), false);
      break;
    case SpawnPattern::oppositeSides:
      MyUtils::Shuffled(gridPos, random);
      break;
    default:
      break;
  }
  Pause(startPaused);
}

void SpawnRate::Pause(bool status) {
  paused = status;
  // This clears any limit, and Start ends by calling Pause, so a limit takes hold only when set
  // afterwards.
  spawnCount = 0;
  // Keeps the next copy at least a second away, while a later due time stands. With rate 0.73, the
  // call from Start moves the first due time from 0.73 to 1 second ahead.
  if (next < Now() + 1.f) next = Now() + 1.f;
  if (!status) log::Dev("{} activated", gameObject().name);
}

void SpawnRate::MyDestroy() { world().Destroy(&gameObject()); }

void SpawnRate::Update() {
  if (paused) return;
  GameManager* gm = GameManager::Instance();
  // coinCount holds the total already seen, so several coins gained between two frames lengthen
  // the interval by 0.5 once, not once per coin.
  if (rateByPickedItems && gm && gm->getCoinCount() > coinCount) {
    coinCount = gm->getCoinCount();
    rate += 0.5f;
  }
  const float now = Now();
  if (!gm || gm->isHalted() || !gm->run().gameStarted || gm->run().gameOver) {
    next = now + rate;
    return;
  }
  // These early returns leave next alone, unlike the halted case above, so a due time that has
  // already gone by lets a copy come as soon as the condition is met.
  if (triggerAtZarvocalypse) {
    if (!gm->run().zarvocalypseMode) return;
  } else if (now < startTime) {
    return;
  }
  if (now > next) {
    log::Dev("SpawnRate: StartSpawning() {}/{}", next, now);
    // Counts from the present, not from the old due time, so a long frame yields one copy and no
    // catch-up burst.
    next = now + rate;
    if (!player) player = gm->getPlayerTransform(false);
    Spawn();
    ++currentlySpawned;
    if (spawnCount > 0 && currentlySpawned >= spawnCount) {
      const GameObject* t = enemyType.get();
      log::Dev("Stopping spawning of...{}", t ? t->name : std::string());
      MyDestroy();
    }
  }
}

PosRot SpawnRate::NextPlacement(Vec3 p, Vec3 velocity) {
  const float r = static_cast<float>(radius);
  switch (spawnPattern) {
    case SpawnPattern::playerVelocity:
      return PlayerVelocitySpawn(p, velocity, r);
    case SpawnPattern::randomCircle:
    case SpawnPattern::shuffledCircle:
    case SpawnPattern::circle: {
      if (rotations.empty()) return {p, kQuatIdentity};
      // Advances before reading, so the first copy takes entry 1, and entry 0 is first used after
      // the list wraps.
      ++x;
      if (x >= static_cast<int>(rotations.size())) {
        x = 0;
        if (spawnPattern != SpawnPattern::circle) MyUtils::Shuffled(rotations, world().random());
      }
      return CircleSpawn(p, static_cast<float>(rotations[static_cast<size_t>(x)]), r);
    }
    case SpawnPattern::fromAbove: {
      Random& random = world().random();
      Vec2 d = random.InsideUnitCircle();
      const float len = glm::length(d);
      // Only the direction of the random point is kept, since the distance is drawn separately
      // below; a point at the very centre falls back to +z.
      d = len > 1e-6f ? d / len : Vec2(0.f, 1.f);
      const float f = random.Value();
      return FromAboveSpawn(p, d, f, r, heightPosFix, lookAtPlayer);
    }
    case SpawnPattern::randomSquare:
    case SpawnPattern::square: {
      if (squareLocations.empty()) return {p, kQuatIdentity};
      // Reads before advancing, so entry 0 comes first. The check covers an index left beyond the
      // end of a list that is now shorter.
      if (index >= static_cast<int>(squareLocations.size())) index = 0;
      const PosRot out = SquareSpawn(p, squareLocations[static_cast<size_t>(index)], heightPosFix);
      index = (index + 1) % static_cast<int>(squareLocations.size());
      return out;
    }
    case SpawnPattern::oppositeSides: {
      if (gridPos.empty()) return {p, kQuatIdentity};
      // Flips on each call; as the field starts false, the first copy comes from the left.
      leftSide = !leftSide;
      ++index;
      if (index >= static_cast<int>(gridPos.size())) {
        index = 0;
        MyUtils::Shuffled(gridPos, world().random());
      }
      return OppositeSidesSpawn(p, r, heightPosFix, gridPos[static_cast<size_t>(index)], leftSide,
                                sides, lanes);
    }
  }
  return {p, kQuatIdentity};
}

void SpawnRate::Spawn() {
  const GameObject* t = enemyType.get();
  const GameObject* target = player.get();
  if (!t || !target) return;
  const GameManager* gm = GameManager::Instance();
  // The player's own body velocity (the car, or the marker's none).
  const Vec3 velocity = gm ? gm->getPlayerVelocity() : kVecZero;
  const PosRot at = NextPlacement(target->transform.position(), velocity);
  GameObject* copy = world().Instantiate(*t, at.position, at.rotation);
  // Nothing ever hands a fresh copy out again, so once it is wrecked (its object
  // switched off) it goes for good: a long run does not pile up dead pursuers.
  if (copy && !copy->GetComponent<RemoveOnDisable>()) copy->AddComponent<RemoveOnDisable>();
}

}  // namespace pursuit
