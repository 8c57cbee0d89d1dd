#pragma once
// Which collision layers of the game scene touch. Ghosts (far-away cars and
// pursuers just spawned in) and cars in the air (jumping pursuers, the player's
// car while untouchable) meet nothing but the ground and plain scenery, so they
// pass through cars, props and each other. Wrecks pass through each other (a
// pile-up would leave them heaped inside one another, and the solver would work
// hard to pull them apart); every other pair collides.
namespace pursuit {
class PhysicsWorld;
namespace content {

inline constexpr int kDefaultLayer = 0;
inline constexpr int kGroundLayer = 8;
inline constexpr int kWreckLayer = 11;
inline constexpr int kGhostLayer = 15;
inline constexpr int kAirLayer = 17;

void SetUpCollisionLayers(PhysicsWorld& physics);

}  // namespace content
}  // namespace pursuit
