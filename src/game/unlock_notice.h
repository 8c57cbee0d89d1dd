#pragma once
// The game-over notice of what the run unlocked: the car's name in quotation
// marks over "UNLOCKED!", or "STAGE UNLOCKED!", flickering through cyan,
// magenta and yellow for the first 5 s after the car was wrecked.
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/color.h"

namespace pursuit {

class Text;

class UnlockNotice : public Cloneable<UnlockNotice> {
 public:
  static constexpr float kShownSeconds = 5.f;
  Ref<Text> label;  // empty: the one on this object
  float flickerRate = 0.065f;
  std::array<Color, 3> colors{Color{0.f, 1.f, 1.f, 1.f}, Color{1.f, 0.f, 1.f, 1.f},
                              Color{1.f, 0.92156863f, 0.015686275f, 1.f}};

  // The notice for what the stored keys say was unlocked last; empty for nothing.
  static std::string NoticeText();

  void Update() override;
  void RemapRefs(RefRemap& remap) override { remap(label); }

 private:
  double nextFlicker_ = 0.0;
  size_t colour_ = 0;
};

}  // namespace pursuit
