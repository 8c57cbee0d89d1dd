#pragma once
// The small settings of a tween that scene content names: how it loops and on
// which clock it runs.
#include <cstdint>

namespace pursuit {

enum class LoopType : uint8_t {
  Restart,      // every loop starts again from the start value
  Yoyo,         // every other loop plays backwards, so the value swings to and fro
  Incremental,  // every loop carries on from where the last one ended
};

enum class TweenUpdate : uint8_t {
  Frame,     // game time each frame; stands still at time scale 0
  Physics,   // each 0.02 s physics step (also stands still at time scale 0)
  RealTime,  // real time each frame; keeps going in the menus and while paused
};

}  // namespace pursuit
