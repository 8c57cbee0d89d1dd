// Objects that sound when they appear: through the sound manager's effects
// channel, on their own emitter, or not by themselves at all.
#include "audio/my_audio_source.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "sound_test_world.h"

namespace pursuit {
namespace {

using test::SoundTestWorld;
using test::Tone;

// Checks which emitter sounds when an object with a MyAudioSource becomes active. Appear builds
// the object inactive, lets the caller adjust the component, then activates it, and hands back the
// object with both components. The table crosses the presence of a manager and a clip with the two
// flags and listens on the manager's effects channel and on the object's own emitter. The later
// tests cover repeated activation and copies made from a template.
struct Appearing {
  GameObject* object;
  MyAudioSource* my;
  AudioSource* own;
};

// An inactive object with its own emitter (holding a clip but not playing it by
// itself) and a MyAudioSource, set up by `setUp` and then activated.
template <typename SetUp>
Appearing Appear(SoundTestWorld& w, SetUp setUp) {
  GameObject& go = w.world.CreateObject("Pickup");
  // Components added to an active object could start before setUp has changed them.
  go.SetActive(false);
  auto& own = go.AddComponent<AudioSource>();
  // With this off, the object's emitter can only be heard because MyAudioSource started it.
  own.playOnAwake = false;
  own.clip = Tone("own");
  auto& my = go.AddComponent<MyAudioSource>();
  my.audioClip = Tone("pop");
  setUp(my);
  go.SetActive(true);
  return {&go, &my, &own};
}

TEST(MyAudioSourceTest, WhatPlaysWhenTheObjectAppears) {
  enum class Heard { Sfx, Own, Nothing };
  const struct {
    const char* what;
    bool manager, clip, manualUse, ignoreSoundManager;
    Heard heard;
  } cases[] = {
      {"through the manager", true, true, false, false, Heard::Sfx},
      {"no clip", true, false, false, false, Heard::Nothing},
      {"no manager", false, true, false, false, Heard::Nothing},
      {"manual use", true, true, true, false, Heard::Nothing},
      {"manual use wins over its own emitter", true, true, true, true, Heard::Nothing},
      {"own emitter", true, true, false, true, Heard::Own},
      {"own emitter without a manager", false, false, false, true, Heard::Own},
  };
  for (const auto& c : cases) {
    SoundTestWorld w;
    ClipPtr earlier = Tone("earlier");
    // The effects channel is already busy, so the cases that should leave it alone can show that
    // its clip was not replaced.
    if (c.manager) w.MakeSoundManager().PlaySfx(earlier);
    const Appearing a = Appear(w, [&](MyAudioSource& my) {
      if (!c.clip) my.audioClip = nullptr;
      my.manualUse = c.manualUse;
      my.ignoreSoundManager = c.ignoreSoundManager;
    });
    // Playing is not enough, as the earlier clip plays too; the clip must also be this object's.
    // Without a manager w.sound is null, which ends the test early.
    const bool sfx =
        w.sound && w.sound->sfxSource->isPlaying() && w.sound->sfxSource->clip == a.my->audioClip;
    EXPECT_EQ(sfx, c.heard == Heard::Sfx) << c.what;
    EXPECT_EQ(a.own->isPlaying(), c.heard == Heard::Own) << c.what;
    if (w.sound && c.heard != Heard::Sfx) {  // the effect already playing carries on
      EXPECT_TRUE(w.sound->sfxSource->isPlaying()) << c.what;
      EXPECT_EQ(w.sound->sfxSource->clip, earlier) << c.what;
    }
  }
}

TEST(MyAudioSourceTest, PlaysAgainEachTimeItAppears) {
  SoundTestWorld w;
  SoundManager& sound = w.MakeSoundManager();
  const Appearing a = Appear(w, [](MyAudioSource&) {});
  ASSERT_TRUE(sound.sfxSource->isPlaying());
  // Silence first, or the sound from the first appearance would satisfy the check after the
  // second.
  sound.sfxSource->Stop();
  a.object->SetActive(false);
  a.object->SetActive(true);
  EXPECT_TRUE(sound.sfxSource->isPlaying());
  EXPECT_EQ(sound.sfxSource->clip, a.my->audioClip);
}

TEST(MyAudioSourceTest, ACopyPlaysItsOwnEmitter) {
  SoundTestWorld w;
  GameObject& original = w.world.CreateTemplate("Pickup");
  auto& own = original.AddComponent<AudioSource>();
  own.playOnAwake = false;
  own.clip = Tone("own");
  auto& my = original.AddComponent<MyAudioSource>();
  my.ignoreSoundManager = true;
  // This points at the template's own emitter. The copy must have it redirected to the copy's
  // emitter, or activating the copy would sound the template's.
  my.myAudio = &own;

  GameObject* copy = w.world.Instantiate(original);
  ASSERT_TRUE(copy);
  AudioSource* copyOwn = copy->GetComponent<AudioSource>();
  EXPECT_EQ(copy->GetComponent<MyAudioSource>()->myAudio.get(), copyOwn);
  EXPECT_TRUE(copyOwn->isPlaying());
  // The template itself must stay silent when it is copied.
  EXPECT_FALSE(own.isPlaying());
}

}  // namespace
}  // namespace pursuit
