#pragma once
// The effect pools of the whole game. Short-lived effects (explosions, flashes,
// fire, debris, radar arrows, pillars, pickup sparkles) are never made during play: this manager
// copies each effect template a fixed number of times when it first wakes and
// hands the copies out by name. A request that finds every copy busy is dropped
// and the effect simply does not show; pools never grow.
//
// It also holds the templates and materials that their users copy themselves.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "world/pooleri.h"

namespace pursuit {

class PoolManager : public Cloneable<PoolManager> {
 public:
  static PoolManager* Instance();

  // --- pooled templates (pool name and copy count beside each) ------------------
  ObjectRef explosion;       // "explosionMedium", 9
  ObjectRef explosionLarge;  // "explosionLarge", 9
  ObjectRef flash;           // "flash", 15
  ObjectRef bigFlash;        // "flashLarge", 8
  ObjectRef ghostExplosion;  // "ghostExplosion", 8
  ObjectRef carDebris;       // "debrisExplosion", 8
  ObjectRef iceDebris;       // "iceExplosion", 3
  ObjectRef burningFire;     // "fire", 8
  ObjectRef radarAid;        // "radar", 12
  ObjectRef turbolane;       // "turbolane", 3
  ObjectRef pillar;          // "pillar", 9
  ObjectRef pickup;          // "pickup", 4: a powerup or medkit picked up
  ObjectRef itemWearOff;     // "itemWearOff", 2: a timed powerup ran out

  // --- held for users that copy them directly -------------------------------------
  MaterialPtr redLight, blueLight, ghostMat;
  ObjectRef ghostCar, laser, laserGrid, amok, airstrike, godmodeParticle, ghostmodeParticle, flamer,
      targetWBomb, beam, oil, glue, transformer, blade, electro, circle, clones, decoy;

  // Pool name to pool; filled when the manager first wakes.
  std::map<std::string, Pooleri, std::less<>> poolerit;

  // The first free copy of the named pool, placed and activated; null (and
  // nothing happens) for an unknown name or a pool with every copy busy.
  GameObject* RespawnPooled(std::string_view name, Vec3 position);
  GameObject* RespawnPooled(std::string_view name, Vec3 position, Quat rotation);
  // The first free copy left where it is and inactive, or null.
  GameObject* GetPooled(std::string_view name) const;
  // Every copy of every pool back to inactive.
  void Reset();

  const Pooleri* pool(std::string_view name) const;

  void Awake() override;

 private:
  void MakePools();
};

}  // namespace pursuit
