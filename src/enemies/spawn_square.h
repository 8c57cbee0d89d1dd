#pragma once
// The lanes of town traffic. Lanes run across the play area on a grid of
// `laneWidth`, both ways along x and z, and stay put on the ground as the player
// drives: their starting points are snapped to a grid of twice the lane width
// around the player. Every `rate` seconds one traffic car starts at the next
// lane's end (in a shuffled order) and drives 2 × `radius` across.
#include <vector>

#include "enemies/pos_rot.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pursuit {

class SpawnSquare : public Cloneable<SpawnSquare> {
 public:
  ObjectRef enemyType;  // the traffic car
  float rate = 0.1f;
  float next = 0.f;
  int radius = 80;
  float startTime = 0.f;  // seconds into its life before the first car
  int index = 0;
  float heightPosFix = 1.f;
  int spawnCount = -1;  // positive: removes itself after this many cars
  int currentlySpawned = 0;
  std::vector<PosRotDir> sijainnit;
  ObjectRef player;
  int laneWidth = 8;

  // The lane ends relative to the snapped player point, in the order built.
  static std::vector<PosRotDir> Lanes(int radius, int laneWidth);
  // The player's position snapped to the lane grid (whole numbers, halves to
  // even, then up to the next multiple of 2 × laneWidth), per axis.
  static Vec3 SnappedPoint(Vec3 player, int laneWidth);
  // A lane end looking along its direction: left −x, right +x, up +z, down −z.
  static PosRotDir MakeEntry(Vec3 position, TrafficDirection dir);

  void Start() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override;

 private:
  void SpawnOne();
  float startAt_ = 0.f;
};

}  // namespace pursuit
