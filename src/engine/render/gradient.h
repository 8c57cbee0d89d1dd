#pragma once
// A colour gradient over 0..1 with separate colour and alpha keys, as trails,
// lines and particle lifetimes use. With no keys it is plain white.
#include <vector>

#include "engine/render/color.h"

namespace pursuit {

struct GradientColorKey {
  Color color;
  float time = 0.f;
};

struct GradientAlphaKey {
  float alpha = 1.f;
  float time = 0.f;
};

class Gradient {
 public:
  Gradient() = default;
  // Two keys each: `from` at 0 and `to` at 1.
  Gradient(Color from, Color to);

  // Keys are kept sorted by time; times are clamped to 0..1.
  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  // Replaces one key in place (no allocation, for effects that animate a key every
  // frame); an index past the keys is ignored.
  void SetColorKey(size_t index, GradientColorKey key);
  void SetAlphaKey(size_t index, GradientAlphaKey key);
  const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }

  Color Evaluate(float t) const;

 private:
  std::vector<GradientColorKey> colorKeys_;
  std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace pursuit
