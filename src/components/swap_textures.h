#pragma once
// A flip-book: the material's main texture steps through `frames` at a fixed
// rate of game time (flags, flickering screens, water).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace pursuit {

class SwapTextures : public Cloneable<SwapTextures> {
 public:
  Ref<Renderer> rendi;  // empty: the one on this object
  std::vector<TexturePtr> frames;
  float framesPerSecond = 1.f;

  // The frame shown at game time `t`.
  int FrameAt(double t) const;
  void Awake() override {
    if (!rendi) rendi = GetComponent<Renderer>();
  }
  void Update() override;
  void RemapRefs(RefRemap& remap) override { remap(rendi); }
};

}  // namespace pursuit
