// The video-effects switch, the post profile copy, and the interface pieces
// that follow the orientation.
#include <gtest/gtest.h>

#include "boot/orientation_components.h"
#include "boot/video_settings.h"
#include "engine/core/world.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/store/prefs.h"
#include "engine/store/prefs_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "progress/general_manager.h"
#include "progress/prefs_x.h"

namespace pursuit {
namespace {

// Tests how stored choices and screen shape reach the renderer and the interface. VideoWorld holds
// a camera with a post effect and its profile, which the switch turns on or off and the user
// settings replace with a copy. Components are added first and then given a frame of zero length,
// which lets them set themselves up without moving time on. The orientation test needs no renderer
// and builds its own world with a screen and a general manager.
struct VideoWorld {
  World world;
  RenderSystem* render;
  PostEffect* post;
  VideoWorld() {
    world.AddSystem<PrefsSystem>();
    render = &world.AddSystem<RenderSystem>(world);
    GameObject& cam = world.CreateObject("Main Camera");
    cam.AddComponent<Camera>();
    post = &cam.AddComponent<PostEffect>();
    post->profile = std::make_shared<PostProfile>();
  }
};

TEST(VideoFXSettingTest, TheSwitchStoresAndAppliesTheSetting) {
  VideoWorld w;
  // Level 1 is the level expected again at the end, after switching the effects off has dropped
  // the renderer to 0.
  w.render->SetQualityLevel(1);
  auto& fx = w.world.CreateObject("fx").AddComponent<VideoFXSetting>();
  w.world.Frame(0.0);
  EXPECT_EQ(fx.highestQuality, w.render->qualityLevelCount() - 1);
  fx.SetEffects(0);
  EXPECT_FALSE(PrefsX::GetBool("VideoFX"));
  EXPECT_EQ(w.render->qualityLevel(), 0);
  EXPECT_FALSE(w.post->enabled());
  fx.SetEffects(1);
  EXPECT_TRUE(PrefsX::GetBool("VideoFX"));
  EXPECT_EQ(w.render->qualityLevel(), 1);
  EXPECT_TRUE(w.post->enabled());
}

TEST(VideoFXSettingTest, RunningAtTheTopLevelTurnsTheStoredSwitchOn) {
  VideoWorld w;
  w.render->SetQualityLevel(w.render->qualityLevelCount() - 1);
  // Storing false first means that only the quality level can explain the switch being on
  // afterwards.
  PrefsX::SetBool("VideoFX", false);
  auto& fx = w.world.CreateObject("fx").AddComponent<VideoFXSetting>();
  w.world.Frame(0.0);
  EXPECT_TRUE(fx.on);
}

TEST(PostFxUserSettingsTest, WorksOnAGentlePrivateCopy) {
  VideoWorld w;
  // Keep this pointer before adding the settings, because the post effect's own pointer moves to
  // the private copy.
  const PostProfilePtr shared = w.post->profile;
  // Both values start away from the expected ones, so the test sees them change: 3 to 1.3 and 0.5
  // to 0.99.
  shared->bloom.intensity = 3.f;
  shared->bloom.threshold = 0.5f;
  auto& settings = w.post->gameObject().AddComponent<PostFxUserSettings>();
  w.world.Frame(0.0);
  ASSERT_NE(settings.profile(), nullptr);
  EXPECT_NE(settings.profile(), shared) << "the shared profile is left alone";
  EXPECT_FLOAT_EQ(settings.profile()->bloom.intensity, 1.3f);
  EXPECT_FLOAT_EQ(settings.profile()->bloom.threshold, 0.99f);
  settings.SetVignette(true, {1, 0, 0, 1});
  // Read through the post effect, not the settings, to show that the copy is the profile in use
  // there.
  EXPECT_TRUE(w.post->profile->vignette.enabled);
  EXPECT_FLOAT_EQ(w.post->profile->vignette.color.r, 1.f);
  EXPECT_FALSE(shared->vignette.enabled);

  GameObject& bare = w.world.CreateObject("bare");
  bare.AddComponent<PostEffect>();
  auto& none = bare.AddComponent<PostFxUserSettings>();
  w.world.Frame(0.0);
  EXPECT_FALSE(none.enabled()) << "without a profile the settings switch themselves off";
  none.SetVignette(true);  // and do nothing
}

TEST(PortraitScaleTest, FollowsTheOrientation) {
  World world;
  world.AddSystem<PrefsSystem>();
  Screen& screen = world.AddSystem<Screen>(1280, 720);
  world.CreateObject("gm").AddComponent<GeneralManager>();
  GameObject& label = world.CreateObject("label");
  auto& rect = label.AddComponent<RectTransform>();
  auto& text = label.AddComponent<Text>();
  auto& scale = label.AddComponent<PortraitScale>();
  world.Frame(0.0);
  // The rounded ratio matters: 128 / 1.778 is 71.99 and 48 / 1.778 is 26.997, which truncate to 71
  // and 26. The exact 16:9 ratio would give 72 and 27. The font follows the same rule, 40 / 1.778
  // = 22.5, cut to 22.
  EXPECT_EQ(scale.portraitSize, Vec2(71, 26)) << "128 x 48 over 1.778, truncated";
  EXPECT_FLOAT_EQ(scale.portraitFontSize, 22.f);
  EXPECT_EQ(rect.sizeDelta, Vec2(128, 48));
  EXPECT_FLOAT_EQ(text.fontSize, 40.f);
  // The new size shows in the rectangle and the font only after the next frame.
  screen.SetSize(720, 1280);
  world.Frame(0.0);
  EXPECT_EQ(rect.sizeDelta, Vec2(71, 26));
  EXPECT_FLOAT_EQ(text.fontSize, 22.f);
}

}  // namespace
}  // namespace pursuit
