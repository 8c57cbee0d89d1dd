#pragma once
// The pooled effects of the game and the manager that pools them.
namespace pursuit {
class GameObject;
class World;
namespace content {

// Creates the persistent pool manager with every effect template, once per
// application: a second call while a manager lives does nothing.
void CreatePoolManager(World& world);

namespace effects {
// One template each, inactive; the pool manager copies them.
GameObject& MakeExplosionMedium(World& world);
GameObject& MakeExplosionLarge(World& world);
GameObject& MakeGhostExplosion(World& world);
GameObject& MakeCarDebris(World& world);
GameObject& MakeIceDebris(World& world);
GameObject& MakeFlash(World& world);
GameObject& MakeBigFlash(World& world);
GameObject& MakeBurningFire(World& world);
GameObject& MakeRadarAid(World& world);
GameObject& MakeTurbolane(World& world);
GameObject& MakePillar(World& world);
// A powerup or medkit picked up; a timed powerup running out.
GameObject& MakePickupSparkle(World& world);
GameObject& MakeItemWearOff(World& world);
}  // namespace effects

}  // namespace content
}  // namespace pursuit
