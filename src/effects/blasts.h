#pragma once
// The small components that make an effect object dangerous: a kill zone that
// blasts what is near it ten times a second, a bomb that goes off as it
// appears, one that goes off as it goes away, and a physical bullet that blows
// up at the end of its flight. The layer masks are the template's: pursuers and
// props, never the player's car.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/physics/physics_types.h"

namespace pursuit {

// Wrecks and blows away whatever on `maski` is within `radius`, every `rate`
// seconds, for as long as its object is active.
class ManualCollision : public Cloneable<ManualCollision> {
 public:
  float radius = 8.f;
  float rate = 0.1f;
  LayerMask maski = kAllLayers;

  void OnEnable() override;
  void Update() override;

 private:
  double next = 0.0;
};

// Goes off when it appears: an explosion, the wrecks and the push.
class Bomb : public Cloneable<Bomb> {
 public:
  LayerMask explosionMask = kAllLayers;
  float bombRadius = 20.f;

  void OnEnable() override;
};

// Goes off as a strong bomb when its object is switched off (a bomb target at
// the end of its countdown).
class BombOnDisable : public Cloneable<BombOnDisable> {
 public:
  void OnDisable() override;
};

// A bullet: pushed along its forward axis as it appears, tumbling, and after
// `lifespan` seconds it explodes where it is and switches itself off.
class BulletRB : public Cloneable<BulletRB> {
 public:
  float force = 10.f;
  float lifespan = 3.f;
  float killRadius = 20.f;
  LayerMask killMask = kAllLayers;

  void OnEnable() override;
  void OnDisable() override;
  void Explode();
};

}  // namespace pursuit
