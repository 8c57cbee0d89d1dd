/*
 * Feeds town traffic from a list of lane starts that Start builds and shuffles. Update watches the
 * clock, and SpawnOne takes the next entry, shifts it to the snapped player position and gives the
 * new car its distance and direction. The list is shuffled once, so the same order repeats after
 * the last entry.
 */
#include "enemies/spawn_square.h"

#include <cmath>

#include "enemies/spawn_patterns.h"
#include "enemies/traffic_car.h"
#include "engine/core/world.h"
#include "game/game_manager.h"
#include "progress/my_utils.h"

namespace pursuit {

PosRotDir SpawnSquare::MakeEntry(Vec3 position, TrafficDirection dir) {
  Vec3 look{0.f};
  switch (dir) {
    case TrafficDirection::left:
      look = {-1.f, 0.f, 0.f};
      break;
    case TrafficDirection::right:
      look = {1.f, 0.f, 0.f};
      break;
    case TrafficDirection::up:
      look = {0.f, 0.f, 1.f};
      break;
    case TrafficDirection::down:
      look = {0.f, 0.f, -1.f};
      break;
  }
  return {position, FacingPoint(kVecZero, look), dir};
}

std::vector<PosRotDir> SpawnSquare::Lanes(int radius, int laneWidth) {
  std::vector<PosRotDir> out;
  if (laneWidth == 0) return out;
  // Radius 80 and width 8 give n = 20 and 40 entries, with lanes from -80 to 72 on each axis.
  const int n = 2 * radius / laneWidth;
  const float r = static_cast<float>(radius);
  out.reserve(static_cast<size_t>(2 * std::max(n, 0)));
  for (int i = 0; i < n; ++i) {
    const float o = static_cast<float>(i * laneWidth);
    // Odd and even lanes start at opposite edges, so neighbouring lanes run in opposite
    // directions.
    if (i % 2 != 0) {
      out.push_back(MakeEntry({-r + o, 0.f, r}, TrafficDirection::down));
      out.push_back(MakeEntry({r, 0.f, -r + o}, TrafficDirection::left));
    } else {
      out.push_back(MakeEntry({-r + o, 0.f, -r}, TrafficDirection::up));
      out.push_back(MakeEntry({-r, 0.f, -r + o}, TrafficDirection::right));
    }
  }
  return out;
}

Vec3 SpawnSquare::SnappedPoint(Vec3 p, int laneWidth) {
  // The step is two lane widths because directions alternate: moving the grid by one width would
  // put oncoming traffic on a line already in use. With width 8 the cell is 16, so 17.3 becomes 17
  // and then 32.
  const float cell = static_cast<float>(2 * laneWidth);
  auto snap = [cell](float v) {
    const float whole = std::nearbyint(v);  // halves to even in the default rounding mode
    if (cell <= 0.f) return whole;
    return std::ceil(whole / cell) * cell;
  };
  return {snap(p.x), p.y, snap(p.z)};
}

void SpawnSquare::RemapRefs(RefRemap& remap) {
  remap(enemyType);
  remap(player);
}

void SpawnSquare::Start() {
  sijainnit = Lanes(radius, laneWidth);
  MyUtils::Shuffled(sijainnit, world().random());
  startAt_ = static_cast<float>(world().time().time()) + startTime;
}

void SpawnSquare::Update() {
  const float now = static_cast<float>(world().time().time());
  if (now < startAt_ || now <= next) return;
  // Set before the attempt, so a missing player or template costs one interval instead of a retry
  // every frame.
  next = now + rate;
  SpawnOne();
}

void SpawnSquare::SpawnOne() {
  const GameManager* gm = GameManager::Instance();
  // Fetched for each car rather than kept from the first, so a change of player object is
  // followed.
  player = gm ? gm->getPlayerTransform(false) : nullptr;
  const GameObject* target = player.get();
  const GameObject* t = enemyType.get();
  if (!target || !t || sijainnit.empty()) return;
  if (index >= static_cast<int>(sijainnit.size())) index = 0;
  const PosRotDir& lane = sijainnit[static_cast<size_t>(index)];
  const Vec3 snapped = SnappedPoint(target->transform.position(), laneWidth);
  const Vec3 at{snapped.x + lane.position.x, heightPosFix, snapped.z + lane.position.z};
  if (GameObject* car = world().Instantiate(*t, at, lane.rotation)) {
    if (TrafficCar* traffic = car->GetComponent<TrafficCar>()) {
      // Twice the radius is the distance from one edge of the square to the other.
      traffic->SetGoal(2 * radius, lane.direction);
    }
  }
  index = (index + 1) % static_cast<int>(sijainnit.size());
  ++currentlySpawned;
  if (spawnCount > 0 && currentlySpawned >= spawnCount) world().Destroy(&gameObject());
}

}  // namespace pursuit
