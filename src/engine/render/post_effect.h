#pragma once
// The full-screen effect on a camera: a coloured vignette and a simple bloom.
// The settings live in a profile that several cameras may share; the component's
// enabled switch is the game's video-effects switch for that camera, and the
// render quality level can turn post effects off altogether.
#include <memory>

#include "engine/core/component.h"
#include "engine/render/color.h"

namespace pursuit {

struct VignetteSettings {
  bool enabled = false;
  Color color = kBlack;
  float intensity = 0.45f;  // 0 = none, 1 = the edges fully in the colour
  float smoothness = 0.4f;  // width of the fade from clear centre to coloured edge
};

struct BloomSettings {
  bool enabled = false;
  float intensity = 1.f;
  float threshold = 0.9f;  // brightness above which pixels glow
};

struct PostProfile {
  VignetteSettings vignette;
  BloomSettings bloom;
};

using PostProfilePtr = std::shared_ptr<PostProfile>;

class PostEffect : public Cloneable<PostEffect> {
 public:
  PostProfilePtr profile;
};

}  // namespace pursuit
