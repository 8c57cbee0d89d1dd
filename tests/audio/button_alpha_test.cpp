// Options buttons show their setting by their alpha, keeping their colour.
#include "audio/button_alpha.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "progress/prefs_x.h"
#include "sound_test_world.h"

namespace pursuit {
namespace {

using test::SoundTestWorld;

// Checks that an options button turns its setting into the alpha of its image. MakeButton puts an
// Image and a ButtonAlpha on one object; the two flags choose the setting, video effects or sound
// effects, and with neither set the button shows the music. Settings are changed through PrefsX or
// the sound manager, and a world frame has to pass before the image shows them. The pointers refer
// to components of the world's objects, so a button is used only while its world lives.
struct OptionButton {
  Image* image;
  ButtonAlpha* alpha;
};

OptionButton MakeButton(World& world, bool vfx, bool sfx) {
  GameObject& go = world.CreateObject("Option");
  auto& image = go.AddComponent<Image>();
  image.color = {0.1f, 0.4f, 0.7f, 0.5f};
  auto& alpha = go.AddComponent<ButtonAlpha>();
  alpha.vfx = vfx;
  alpha.sfx = sfx;
  return {&image, &alpha};
}

TEST(ButtonAlphaTest, AlphaFollowsTheSetting) {
  // A volume shows as itself plus 0.2, at most 1: 0 gives 0.2, 0.3 gives 0.5, 0.6 gives 0.8, and
  // 0.9 would give 1.1 and is cut to 1. Video effects give 1 or 0.2. In the on and off cases the
  // other settings stand at the opposite end, so reading the wrong one fails.
  const struct {
    const char* what;
    bool vfx, sfx;
    int videoFx, musicStep, sfxStep;
    float alpha;
  } cases[] = {
      {"video effects on", true, false, 1, 0, 0, 1.f},
      {"video effects off", true, false, 0, 4, 4, 0.2f},
      {"effects full", false, true, 0, 0, 4, 1.f},
      {"effects off", false, true, 1, 4, 0, 0.2f},
      {"effects at 0.3", false, true, 0, 0, 1, 0.5f},
      {"effects at 0.9 is capped", false, true, 0, 0, 3, 1.f},
      {"music at 0.6", false, false, 1, 2, 4, 0.8f},
      {"music off", false, false, 1, 0, 4, 0.2f},
  };
  for (const auto& c : cases) {
    SoundTestWorld w;
    PrefsX::SetBool("VideoFX", c.videoFx == 1);
    SoundManager& sound = w.MakeSoundManager([](SoundManager& s) {
      s.volSteps = {0.f, 0.3f, 0.6f, 0.9f, 1.f};
    });
    // These are indices into volSteps, not volumes: step 2 is 0.6 here.
    sound.setMusicVolume = c.musicStep;
    sound.setSfxVolume = c.sfxStep;
    const OptionButton b = MakeButton(w.world, c.vfx, c.sfx);
    w.Frame();
    EXPECT_FLOAT_EQ(b.image->color.a, c.alpha) << c.what;
    EXPECT_FLOAT_EQ(b.image->color.r, 0.1f) << c.what;
    EXPECT_FLOAT_EQ(b.image->color.g, 0.4f) << c.what;
    EXPECT_FLOAT_EQ(b.image->color.b, 0.7f) << c.what;
  }
}

TEST(ButtonAlphaTest, FollowsChangesEveryFrame) {
  SoundTestWorld w;
  SoundManager& sound = w.MakeSoundManager();  // steps: off, full
  PrefsX::SetBool("VideoFX", true);
  const OptionButton music = MakeButton(w.world, false, false);
  const OptionButton fx = MakeButton(w.world, true, false);
  w.Frame();
  EXPECT_FLOAT_EQ(music.image->color.a, 1.f);
  EXPECT_FLOAT_EQ(fx.image->color.a, 1.f);
  sound.MusicVolume(+1);  // wraps to off
  PrefsX::SetBool("VideoFX", false);
  w.Frame();
  EXPECT_FLOAT_EQ(music.image->color.a, 0.2f);
  EXPECT_FLOAT_EQ(fx.image->color.a, 0.2f);
}

TEST(ButtonAlphaTest, ASoundButtonWithoutASoundManagerIsLeftAlone) {
  SoundTestWorld w;
  // The button starts at alpha 0.5, so finding 0.5 after a frame shows that nothing was written to
  // it.
  const OptionButton b = MakeButton(w.world, false, true);
  w.Frame();
  EXPECT_FLOAT_EQ(b.image->color.a, 0.5f);
  // A negative target is how the component says that it has no setting to show.
  EXPECT_LT(b.alpha->TargetAlpha(), 0.f);
}

}  // namespace
}  // namespace pursuit
