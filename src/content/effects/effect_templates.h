#pragma once
// The pooled effects of the game and the manager that pools them, and the
// objects the powerups copy when they fire.
#include "engine/render/material.h"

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

// The powerups' own objects (powerup_effects.cpp), copied when they fire.
GameObject& MakeLaser(World& world);
GameObject& MakeLaserGrid(World& world);
GameObject& MakeAmok(World& world);
GameObject& MakeGodmodeParticle(World& world);
GameObject& MakeGhostmodeParticle(World& world);
GameObject& MakeFlamer(World& world);
GameObject& MakeFlameProjectile(World& world);
GameObject& MakeOilSlick(World& world);
GameObject& MakeTransformer(World& world);
GameObject& MakeBlade(World& world);
GameObject& MakeElectro(World& world);
GameObject& MakeCircle(World& world);
GameObject& MakeTargetBomb(World& world);
// A pursuer wrecked by the airstrike powerup (MyCollision::ClearKill).
GameObject& MakeAirstrike(World& world);
MaterialPtr MakeGhostMat();
// The tricks' objects (trick_effects.cpp). The drone is a scene object kept
// inactive at its home point; the others are templates.
GameObject& MakeDrone(World& world);
GameObject& MakeWreckingBall(World& world);
GameObject& MakeDecoy(World& world);
GameObject& MakeBeachBall(World& world);
GameObject& MakeBeam(World& world);
// The warp zones' objects (warp_zone_arena.cpp): the portal template that the
// stage's portal spawner copies, and one arena at `origin` (inactive), whose
// obstacles blow up as `explosion` after a win.
GameObject& MakeWarpPortal(World& world);
GameObject& MakeWarpZoneArena(World& world, const char* name, Vec3 origin, GameObject* explosion);
// The persistent fire manager with its fire and flame pools, once per application.
void CreateFireManager(World& world);
}  // namespace effects

}  // namespace content
}  // namespace pursuit
