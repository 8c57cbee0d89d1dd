#pragma once
// Random steering for the built-in driver, for long unattended sessions (the
// soak): now and then the wheel is taken from the driver for a moment and held
// left, right or straight, so runs do not all follow the driver's one line and
// the car meets scenery, set pieces and pursuers it would otherwise avoid.
// Seeded on its own and drawn once a frame of driving, so the same seed and the
// same world give the same input; the world's own random numbers are untouched.
#include <cstdint>

#include "engine/core/random.h"
#include "engine/input/input_snapshot.h"

namespace pursuit {

class Autopilot;
class World;

class SteeringNoise {
 public:
  explicit SteeringNoise(uint64_t seed) : random_(seed) {}

  // Chance per second of driving that a new swerve starts, and its length.
  float swervesPerSecond = 0.6f;
  float shortestSwerve = 0.15f, longestSwerve = 0.9f;

  // Called after the driver filled this frame's steering (A and D held or
  // not): during a swerve the swerve's keys replace the driver's, and the
  // pressed and released edges of both keys follow what is finally held.
  void Apply(InputSnapshot& snapshot, double deltaTime);
  // Between runs (menus, game over): no swerve, the keys as the driver left them.
  void Pause(InputSnapshot& snapshot);

  int swerves() const { return swerves_; }

 private:
  void Edges(InputSnapshot& snapshot, bool left, bool right);

  Random random_;
  double swerveLeft_ = 0.0;                    // seconds of the swerve in progress
  int side_ = 0;                               // -1 left, +1 right, 0 held straight
  bool heldLeft_ = false, heldRight_ = false;  // what the game saw last frame
  int swerves_ = 0;
};

// The driver's input for this frame with the noise on top: swerves while a run
// is being driven, none in the menus and after a game over.
void DriveWithNoise(Autopilot& pilot, SteeringNoise& noise, const World& world,
                    InputSnapshot& snapshot);

}  // namespace pursuit
