#pragma once
// One wheel's skid marks and tyre smoke. While its car slides (the player's
// car or a pursuer says so through its `skid` flag) the wheel lays one quad a
// frame from the skid pool, each joined to the last, and its smoke puffs. A
// wheel that jumped more than ten mark widths since the last frame (a warp, a
// car swap) starts a new strip instead of drawing one long quad across the map.
// No marks while the car transforms or jumps by itself.
#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace pursuit {

class CarCtrl;
class CopAI;
class ParticleSystem;

class SkidmarkerCS : public Cloneable<SkidmarkerCS> {
 public:
  static constexpr int kTransformerItem = 18, kAutoJumpItem = 26;

  float markWidth = 0.2f;
  // Whose slide this wheel follows; empty: found on the car at first activation.
  Ref<CarCtrl> carCtrl;
  Ref<CopAI> copAI;
  bool skidding = false;
  std::array<Vec3, 2> lastPos{};  // right and left ends of the last quad
  std::array<Vec3, 4> vertices{};
  Ref<ParticleSystem> smoke;
  bool disabled = false;

  void DisableMe() { disabled = true; }
  bool isSkidding() const { return skidding; }
  // Lays the next quad at the wheel's pose now (what a sliding frame does).
  void LayQuad();

  void Start() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override;

 private:
  bool CarSlides() const;
  void SetSmoke(bool on);
};

}  // namespace pursuit
