/*
 * Keeps the stored effects choice, the render quality level and the camera's post effect in step,
 * and gives the camera its own post profile.
 */
#include "boot/video_settings.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "progress/pref_keys.h"
#include "progress/prefs_x.h"

namespace pursuit {

void VideoFXSetting::Start() {
  RenderSystem* render = world().system<RenderSystem>();
  if (render) {
    highestQuality = render->qualityLevelCount() - 1;
    currentQuality = render->qualityLevel();
  }
  // Runs before the stored choice is read, so a renderer already at its top level turns the choice
  // on even if it was stored as off.
  if (currentQuality == highestQuality) PrefsX::SetBool(pref::kVideoFX, true);
  on = PrefsX::GetBool(pref::kVideoFX);
  if (!postEffect) {
    if (Camera* cam = Camera::main()) postEffect = cam->GetComponent<PostEffect>();
  }
}

void VideoFXSetting::SetEffects(int setting) {
  on = setting > 0;
  PrefsX::SetBool(pref::kVideoFX, on);
  // Any positive setting means on, but the level stays within 0 and 1: a setting of 3 gives level
  // 1.
  currentQuality = std::clamp(setting, 0, 1);
  if (RenderSystem* render = world().system<RenderSystem>())
    render->SetQualityLevel(currentQuality);
  if (PostEffect* post = postEffect.get()) post->SetEnabled(on);
}

void PostFxUserSettings::Start() {
  PostEffect* post = GetComponent<PostEffect>();
  if (!post || !post->profile) {
    SetEnabled(false);
    return;
  }
  // Work on our own copy so a shared profile is never changed under others.
  profile_ = std::make_shared<PostProfile>(*post->profile);
  // Bloom is only ever made weaker: an intensity of 2.0 drops to 1.3 and a threshold of 0.8 rises
  // to 0.99, while an intensity of 0.5 is kept.
  profile_->bloom.intensity = std::min(profile_->bloom.intensity, 1.3f);
  profile_->bloom.threshold = std::max(profile_->bloom.threshold, 0.99f);
  post->profile = profile_;
}

// Does nothing until Start has made the copy, or if Start found no profile to copy.
void PostFxUserSettings::SetVignette(bool on) {
  if (profile_) profile_->vignette.enabled = on;
}

void PostFxUserSettings::SetVignette(bool on, Color color) {
  if (!profile_) return;
  profile_->vignette.enabled = on;
  profile_->vignette.color = color;
}

}  // namespace pursuit
