#pragma once
// The video-effects switch of the options menu and the post effect profile
// the game manager draws its screen vignette with.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/color.h"
#include "engine/render/post_effect.h"

namespace pursuit {

class VideoFXSetting : public Cloneable<VideoFXSetting> {
 public:
  bool on = true;
  int highestQuality = 2;
  int currentQuality = 1;
  Ref<PostEffect> postEffect;  // the main camera's; found when not assigned

  void Start() override;
  // 1: effects and the top quality level on; 0: both off.
  void SetEffects(int setting);
  void RemapRefs(RefRemap& remap) override { remap(postEffect); }
};

// On the main camera: a private copy of the post profile with bloom kept
// gentle, and the vignette switch.
class PostFxUserSettings : public Cloneable<PostFxUserSettings> {
 public:
  void Start() override;
  void SetVignette(bool on);
  void SetVignette(bool on, Color color);
  const PostProfilePtr& profile() const { return profile_; }

 private:
  PostProfilePtr profile_;
};

}  // namespace pursuit
