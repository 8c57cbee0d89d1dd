#pragma once
// The yardstick of the scenario benchmark: the bodies of a running game copied
// into a bare Bullet world and stepped there.
namespace pursuit {
class PhysicsWorld;
namespace testing {

// Copies every body of `physics` as it stands now (shapes shared, poses,
// velocities, masses, layers and pair filter copied) into a fresh Bullet world
// and returns the mean microseconds of one of `steps` fixed steps. Awake
// bodies are driven as their controllers drive them: each step they keep the
// velocity they had, turned with their heading, and stay awake, as the game's
// cars do.
double TimeMirroredSteps(const PhysicsWorld& physics, int steps);

}  // namespace testing
}  // namespace pursuit
