/*
 * Builds the effect and powerup templates, hands their addresses to a single PoolManager while it
 * is inactive, then wakes it and sets up the fire manager.
 */
#include "content/cast/powerup_objects.h"
#include "content/effects/effect_templates.h"
#include "engine/core/world.h"
#include "world/pool_manager.h"

namespace pursuit::content {

void CreatePoolManager(World& world) {
  // A repeat call ends here, before any template is built twice, and so skips the fire manager
  // too.
  if (PoolManager::Instance()) return;
  GameObject& go = world.CreateObject("PoolManager");
  // Wired while asleep; the pools are made when it wakes.
  go.SetActive(false);
  auto& pools = go.AddComponent<PoolManager>();
  pools.explosion = &effects::MakeExplosionMedium(world);
  pools.explosionLarge = &effects::MakeExplosionLarge(world);
  pools.flash = &effects::MakeFlash(world);
  pools.bigFlash = &effects::MakeBigFlash(world);
  pools.ghostExplosion = &effects::MakeGhostExplosion(world);
  pools.carDebris = &effects::MakeCarDebris(world);
  pools.iceDebris = &effects::MakeIceDebris(world);
  // Not the fire manager's template: CreateFireManager calls MakeBurningFire again and adds a
  // TracePosition to that second one.
  pools.burningFire = &effects::MakeBurningFire(world);
  pools.radarAid = &effects::MakeRadarAid(world);
  pools.turbolane = &effects::MakeTurbolane(world);
  pools.pillar = &effects::MakePillar(world);
  pools.pickup = &effects::MakePickupSparkle(world);
  pools.itemWearOff = &effects::MakeItemWearOff(world);
  // Copied by the powerups themselves. The decoy and the beam-in come with
  // their own features.
  pools.laser = &effects::MakeLaser(world);
  pools.laserGrid = &effects::MakeLaserGrid(world);
  pools.amok = &effects::MakeAmok(world);
  pools.airstrike = &effects::MakeAirstrike(world);
  pools.godmodeParticle = &effects::MakeGodmodeParticle(world);
  pools.ghostmodeParticle = &effects::MakeGhostmodeParticle(world);
  pools.flamer = &effects::MakeFlamer(world);
  pools.oil = &effects::MakeOilSlick(world);
  pools.transformer = &effects::MakeTransformer(world);
  pools.blade = &effects::MakeBlade(world);
  pools.electro = &effects::MakeElectro(world);
  // Built with a lifetime of 0, so it gets no DestroyAfter, where the oil slick gets one of 9 s.
  pools.circle = &effects::MakeCircle(world);
  pools.targetWBomb = &effects::MakeTargetBomb(world);
  // A material returned by value, not a template object, so no address is taken.
  pools.ghostMat = effects::MakeGhostMat();
  pools.decoy = &effects::MakeDecoy(world);
  pools.beam = &effects::MakeBeam(world);
  pools.clones = &MakeCloneMaker(world);
  pools.glue = &MakeGluePuddle(world);
  // Assign any new template above this line, or it is set only after the pools are made.
  go.SetActive(true);
  effects::CreateFireManager(world);
}

}  // namespace pursuit::content
