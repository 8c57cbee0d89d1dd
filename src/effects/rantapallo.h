#pragma once
// The beach ball the game manager drops from the sky once a run: a light ball
// that springs off cars and props with a bounce and a spin, and only thuds on
// the ground. Its first push sends it back towards the middle of the stage.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_types.h"

namespace pursuit {

class AudioSource;
class Rigidbody;

class Rantapallo : public Cloneable<Rantapallo> {
 public:
  static constexpr float kEdge = 30.f;
  static constexpr float kGroundSoundSpeed = 2.f;

  float pow = 100.f;
  float torque = 50.f;
  float a = -1.f, b = 1.f;
  float randomTorque = 0.f;
  LayerMask myMask = 0;
  Ref<AudioSource> myAudio;
  Ref<Rigidbody> rb;

  void Awake() override;
  void OnEnable() override;
  void OnCollisionEnter(const Collision& collision) override;
  void RemapRefs(RefRemap& remap) override;

 private:
  void Sound();
};

}  // namespace pursuit
