/*
 * Overrides the driver's A and D keys with random swerves, then rebuilds the pressed and released
 * edges. DriveWithNoise lets the pilot fill the snapshot first, because Apply and Pause start from
 * the keys it holds.
 */
#include "game/steering_noise.h"

#include "engine/core/world.h"
#include "game/autopilot.h"
#include "game/game_manager.h"

namespace pursuit {
namespace {

bool Held(const InputSnapshot& s, Key key) { return s.keysHeld.test(static_cast<size_t>(key)); }

}  // namespace

void SteeringNoise::Apply(InputSnapshot& snapshot, double deltaTime) {
  // The chance grows with the frame's length: at 0.6 a second, a frame of 0.05 s starts a swerve
  // with chance 0.03. None starts while one is running.
  if (swerveLeft_ <= 0.0 && random_.Value() < swervesPerSecond * static_cast<float>(deltaTime)) {
    swerveLeft_ = random_.Range(shortestSwerve, longestSwerve);
    side_ = random_.Range(-1, 2);
    ++swerves_;
  }
  bool left = Held(snapshot, Key::A), right = Held(snapshot, Key::D);
  if (swerveLeft_ > 0.0) {
    swerveLeft_ -= deltaTime;
    left = side_ < 0;
    right = side_ > 0;
  }
  Edges(snapshot, left, right);
}

void SteeringNoise::Pause(InputSnapshot& snapshot) {
  swerveLeft_ = 0.0;
  // Still goes through Edges, so a swerve's key that the driver does not hold gets its release.
  Edges(snapshot, Held(snapshot, Key::A), Held(snapshot, Key::D));
}

void SteeringNoise::Edges(InputSnapshot& snapshot, bool left, bool right) {
  auto put = [&snapshot](Key key, bool now, bool& before) {
    const auto k = static_cast<size_t>(key);
    snapshot.keysHeld.set(k, now);
    // Edges come from comparing with the state passed on last frame; the driver's own edges would
    // not fit keys a swerve has changed.
    snapshot.keysDown.set(k, now && !before);
    snapshot.keysUp.set(k, !now && before);
    before = now;
  };
  put(Key::A, left, heldLeft_);
  put(Key::D, right, heldRight_);
}

void DriveWithNoise(Autopilot& pilot, SteeringNoise& noise, const World& world,
                    InputSnapshot& snapshot) {
  pilot.Drive(world, snapshot);
  const GameManager* gm = world.Instance<GameManager>();
  const bool driving = gm && gm->run().gameStarted && !gm->run().gameOver && !gm->paused;
  if (driving) {
    noise.Apply(snapshot, snapshot.deltaTime);
  } else {
    noise.Pause(snapshot);
  }
}

}  // namespace pursuit
