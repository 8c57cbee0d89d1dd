#pragma once
// The wrecking ball of the "wrecking ball" powerup: a heavy ball on a chain
// behind the player's car. The chain is a physics joint (ChainJoint) fastened
// 1 unit behind the car, so the ball keeps its chain length, swings wide in
// turns and hits pursuers with its full weight; the ball is also steered towards
// the point straight behind the car, so it trails rather than dangles, and its
// mesh rolls the faster the further it lags. A pursuer it hits is wrecked;
// every wreck of one ball is counted on the screen.
#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace pursuit {

class ChainJoint;
class LineRenderer;
class Rigidbody;

class Moukari : public Cloneable<Moukari> {
 public:
  static constexpr int kTransformerItem = 18;
  static constexpr float kChainBehindCar = 1.f;

  ObjectRef target;
  std::array<float, 3> randomOffset{8.f, 11.f, 14.f};
  float offset = 8.f;
  float friction = 1.25f;
  float speed = 5.f;
  Vec3 curVel{0.f}, targetDir{0.f}, wantedPos{0.f};
  float heightPosFix = 1.4f;
  ObjectRef child;
  Ref<LineRenderer> lineRenderer;
  Vec3 lineEndPos{0.f};
  bool usePlayerRb = true;
  Ref<Rigidbody> rb;
  Ref<ChainJoint> chain;
  int hits = 0;  // pursuers this ball has wrecked

  void SetTarget(GameObject* car);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const Collision& collision) override;
  void RemapRefs(RefRemap& remap) override;

 private:
  Vec3 ChainEnd() const;
  bool created_ = false;
};

}  // namespace pursuit
