#pragma once
// The flamethrower and the fire it spreads. The flamethrower rides on the car
// and throws a flame projectile about 14 times a second; whatever a flame
// touches catches fire, and a burning car is wrecked 0.9 s later (a prop is
// hit) even if it drives out of the flames. FireManager keeps the fires and
// the flames in two pools of fixed size made once for the whole game; when
// every copy is busy a flame or a fire is simply skipped.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "world/pooleri.h"

namespace pursuit {

class FireManager : public Cloneable<FireManager> {
 public:
  static FireManager* Instance();
  static constexpr float kBurnSeconds = 0.9f;

  ObjectRef burningFire, projectileFire;  // templates
  int pooledCount = 50;
  Pooleri pooledFire, pooledProjectile;
  // What burns now, each with the game time its fire has done its work.
  struct Burning {
    ObjectRef obj;
    double burntAt = 0.0;
  };
  std::vector<Burning> burningObjects;

  void SetObjectAfire(GameObject& obj);
  bool isBurning(const GameObject& obj) const;
  GameObject* GetPooledFire() const { return pooledFire.GetObj(); }
  GameObject* GetPooledProjectile() const { return pooledProjectile.GetObj(); }

  void Awake() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override;

 private:
  void Burnt(GameObject* obj);
};

// On the flamer object that rides on the car: a flame every `rate` seconds of
// game time while the run is on.
class Flamethrower : public Cloneable<Flamethrower> {
 public:
  float rate = 0.07f;

  void Update() override;

 private:
  double next = 0.0;
};

// The trigger volume of a flame projectile: what it touches catches fire. The
// flamethrower's own car and the ground it flies over do not.
class Flamer : public Cloneable<Flamer> {
 public:
  void OnTriggerEnter(Collider& other) override;
};

// A flame's flight: straight ahead at `speed`, swelling, for `lifetime`
// seconds, then back to its pool.
class FlameProjectile : public Cloneable<FlameProjectile> {
 public:
  float speed = 30.f;
  float lifetime = 0.45f;
  float startScale = 0.6f, endScale = 2.2f;

  void OnEnable() override;
  void Update() override;

 private:
  double bornAt = 0.0;
};

}  // namespace pursuit
