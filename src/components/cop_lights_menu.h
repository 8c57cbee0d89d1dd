#pragma once
// The flashing police lamps of the car showroom: blue and red pulse out of step
// while the showroom car stands near its spot, and stay dark elsewhere.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"

namespace pursuit {

class CopLightsMenu : public Cloneable<CopLightsMenu> {
 public:
  static constexpr float kNear2 = 600.f;  // squared distance from targetSpot

  ObjectRef blue, red;
  float speed = 36.f;
  float scaling = 4.4f;
  Vec3 targetSpot{13.3f, 0.f, -3.6f};

  // PingPong(t, length): rises from 0 to `length` and back.
  static float PingPong(float t, float length);

  void Start() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override {
    remap(blue);
    remap(red);
  }

 private:
  Renderer* Lamp(const ObjectRef& ref) const;
};

}  // namespace pursuit
