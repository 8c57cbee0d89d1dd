#pragma once
// What the powerup effects keep about one run: the flags the car, the pursuers
// and the damage code read while a timed effect runs, the transformer body,
// the speed-boost lane, the pillars' clock, the warp zone in use, the beach
// ball, and the car's own materials while it wears another skin. GameStart
// replaces it whole.
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/material.h"

namespace pursuit {

class Renderer;

struct EffectRunState {
  bool useRadar = false;
  bool amok = false;
  bool fear = false;
  bool transformer = false;
  ObjectRef cachedTransformer;
  float speedBoostEnds = 0.f;  // game time
  float nextPillar = 0.f, pillarRate = 0.4f;
  ObjectRef warpZone;
  ObjectRef bBall;  // the run's beach ball, parked until it drops
  // The radar arrows placed this frame, taken down before the next frame's.
  std::vector<ObjectRef> radarArrows;
  // Each paintable renderer's material before a re-skin, to give back after.
  std::vector<MaterialPtr> ownMats;
  bool reskinned = false;
};

}  // namespace pursuit
