#pragma once
// Flickers a renderer through a list of textures at `flickerRate` and sways the
// texture offset on the chosen axes (fire, lava, scrolling screens).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace pursuit {

class TextureAnimator : public Cloneable<TextureAnimator> {
 public:
  Ref<Renderer> m_Renderer;  // empty: the one on this object
  std::vector<TexturePtr> m_Textures;
  float flickerRate = 0.09f;
  float translationSpeed = 20.f;
  bool animateXTranslation = false;
  bool animateYTranslation = false;

  void Awake() override {
    if (!m_Renderer) m_Renderer = GetComponent<Renderer>();
  }
  void Update() override;
  void RemapRefs(RefRemap& remap) override { remap(m_Renderer); }

 private:
  double nextFlicker_ = 0.0;
  size_t index_ = 0;
  TexturePtr current_;
};

}  // namespace pursuit
