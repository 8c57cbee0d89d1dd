#pragma once
// The scene's directional light: it shines along its object's forward direction.
// Flat shading is ambient + colour x intensity x max(0, n . -direction). The first
// enabled light lights the scene; with none, a soft light from above is used.
#include "engine/core/component.h"
#include "engine/render/color.h"

namespace pursuit {

class Light : public Cloneable<Light> {
 public:
  Color color = kWhite;
  float intensity = 1.f;
  Color ambientColor{0.45f, 0.45f, 0.5f, 1.f};
  // Darkness of the shadow blobs under objects (0 = none, 1 = black).
  float shadowStrength = 0.45f;

  Vec3 direction() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace pursuit
