#pragma once
// How a surface looks: colour, optional main texture (with offset and scale),
// emission, blending and whether the light falls on it. Materials are shared by
// many renderers; a renderer asked for its own copy gets one (Renderer::material()).
#include <memory>
#include <string>

#include "engine/render/color.h"
#include "engine/render/texture.h"

namespace pursuit {

enum class BlendMode {
  Opaque,       // depth-written, drawn first, batched
  Transparent,  // alpha-blended, drawn back to front after opaque
  Additive,     // glows: added on top, drawn with the transparent ones
};

struct Material {
  std::string name = "Material";
  Color color = kWhite;
  TexturePtr mainTexture;
  Vec2 mainTextureOffset{0.f};
  Vec2 mainTextureScale{1.f};
  Color emissionColor = kBlack;
  BlendMode blend = BlendMode::Opaque;
  bool unlit = false;

  bool transparent() const { return blend != BlendMode::Opaque; }
};

using MaterialPtr = std::shared_ptr<Material>;

inline MaterialPtr MakeMaterial(Color color, BlendMode blend = BlendMode::Opaque) {
  auto m = std::make_shared<Material>();
  m->color = color;
  m->blend = blend;
  return m;
}

}  // namespace pursuit
