#pragma once
// The two rings. Border (the electric ring) closes in on the car from 50
// units to 6 in 5.5 s and strikes with lightning every pursuer that crosses
// its edge. BombCircleWave (the circle powerup) is a wave that sweeps out from
// the car to 75 units in about 0.65 s; RingSweep, on the same object, wrecks
// what the growing wave reaches. Both are drawn as a line through markers
// standing on the circle, and both vanish at game over.
#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_types.h"

namespace pursuit {

class LineRenderer;
class SphereCollider;
class TeslaCoilSingle;

class Border : public Cloneable<Border> {
 public:
  ObjectRef borderMarker;
  int count = 18;
  int radius = 50;
  int initRadius = 50;
  float dynamicRadius = 50.f;
  float minimumRadius = 6.f;
  int shrinkSpeed = 8;
  std::vector<ObjectRef> markers;
  Ref<LineRenderer> lineRenderer;
  LayerMask layerMask = 0;
  Ref<TeslaCoilSingle> myTesla;
  std::array<Vec3, 4> randomPos{};
  int distMultiplier = 1;
  float waveAmplitude = 1.f;
  float waveSpeed = 14.f;
  bool isDone = false;
  Vec3 currentOrigo{0.f};

  void Awake() override;
  void LateUpdate() override;
  void RemapRefs(RefRemap& remap) override;

 private:
  void PlaceMarkers();
  void DrawLine(float width);
  void Sweep();
  void End(bool withBlast);
  std::vector<RaycastHit> hits_;
};

class BombCircleWave : public Cloneable<BombCircleWave> {
 public:
  ObjectRef borderMarker;
  int count = 32;
  int radius = 10;
  float dynamicRadius = 10.f;
  float maxRadius = 75.f;
  int growthSpeed = 100;
  std::vector<ObjectRef> markers;
  Ref<SphereCollider> colli;
  Ref<LineRenderer> lineRenderer;
  bool isDone = false;
  Vec3 currentOrigo{0.f};

  void Awake() override;
  void FixedUpdate() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override;
  void DestroyMe();

 private:
  void PlaceMarkers(bool onGround);
};

// What the circle's wave does to what it reaches: pursuers are wrecked by the
// blast, props are hit.
class RingSweep : public Cloneable<RingSweep> {
 public:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace pursuit
