#pragma once
// Lightning. TeslaCoil (the electro powerup) strikes the pursuer nearest the
// car five times, 0.75 s apart; each bolt shows for a quarter second and then
// does its point of damage. TeslaCoilSingle draws the same bolt to a point its
// owner names (the electric ring's strikes). The bolt runs from the player's
// car and flickers: its inner points jump between shuffled offsets.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace pursuit {

class LineRenderer;

// The drawing both kinds share.
struct LightningBolt {
  int count = 9;
  float maxAmplitude = 5.f;
  int randomPosCount = 9;
  float freq = 0.05f;
  std::vector<Vec3> randomPos;
  size_t posIndex = 0;
  double updateLightningAt = 0.0;

  void DrawOffsets(Random& random);
  // Lays the line from `a` (1 unit up) to `b` through the jittered points.
  void Draw(LineRenderer& line, Vec3 a, Vec3 b, Random& random, double now);
};

class TeslaCoil : public Cloneable<TeslaCoil> {
 public:
  static constexpr float kFirstStrike = 0.05f, kStrikeRate = 0.75f;
  Ref<LineRenderer> lineRenderer;
  LightningBolt bolt;
  bool alwaysFromPlayer = true;
  float duration = 0.25f;
  int strikeCount = 4;
  int current = 0;
  Vec3 a{0.f}, b{0.f};
  ObjectRef tgt;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override;
  // Stops striking and destroys the coil (a round change does this).
  void Remove();
  void Targeting();

 private:
  Vec3 Start() const;
  double endsAt = 0.0;
  bool hitPending = false;
};

class TeslaCoilSingle : public Cloneable<TeslaCoilSingle> {
 public:
  Ref<LineRenderer> lineRenderer;
  LightningBolt bolt;
  bool alwaysFromPlayer = true;
  float duration = 0.25f;
  Vec3 b{0.f};

  void Awake() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override;
  void Strike(Vec3 end);
  bool showing() const { return showing_; }

 private:
  Vec3 Start() const;
  double endsAt = 0.0;
  bool showing_ = false;
};

}  // namespace pursuit
