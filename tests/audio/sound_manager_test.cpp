// The sound manager: volume steps and their stored form, the texts of the
// options menu, and which channel plays what.
#include "audio/sound_manager.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/store/prefs.h"
#include "engine/store/prefs_system.h"

namespace pursuit {
namespace {

// Drives a SoundManager through its public calls and checks the stored steps, the menu texts and
// the state of its audio sources. Tone makes short constant clips that serve only to be told
// apart, and SoundWorld holds a world with preferences and audio in which Make builds a manager.
// Stored values have to be written before Make, because the manager reads them as it becomes
// active. After that the tests change steps or tracks and look at the sources directly.
ClipPtr Tone(const char* name) {
  return std::make_shared<AudioClip>(name, 1, std::vector<float>(4410, 0.25f));
}

struct SoundWorld {
  World world;
  AudioSystem* audio;
  SoundManager* sound = nullptr;
  SoundWorld() {
    world.AddSystem<PrefsSystem>();
    audio = &world.AddSystem<AudioSystem>(world);
  }
  // The object stays inactive until its steps and clips are in place, so that it starts with all
  // of them; one frame then lets it settle. The default has two steps, off and full.
  SoundManager& Make(std::vector<float> steps = {0.f, 1.f}) {
    GameObject& go = world.CreateObject("SoundManager");
    go.SetActive(false);
    sound = &go.AddComponent<SoundManager>();
    sound->volSteps = std::move(steps);
    sound->menuMusic = Tone("menu");
    sound->menuClick = Tone("click");
    sound->coin = Tone("coin");
    sound->musicTrack = {Tone("a"), Tone("b"), Tone("c")};
    sound->itemAudio = {Tone("item0")};
    go.SetActive(true);
    world.Frame(1 / 60.0);
    return *sound;
  }
};

TEST(SoundManagerTest, StoredStepsAreClampedOnLoad) {
  const struct {
    int storedMusic, storedSfx;
    // With four steps the valid indices are 0 to 3, so a stored 7 becomes 3 and -2 becomes 0.
    int music, sfx;
  } cases[] = {{7, -2, 3, 0}, {1, 2, 1, 2}, {3, 3, 3, 3}};
  for (const auto& c : cases) {
    SoundWorld w;
    Prefs::SetInt("MusicVolStep", c.storedMusic);
    Prefs::SetInt("SfxVolStep", c.storedSfx);
    SoundManager& s = w.Make({0.f, 0.25f, 0.5f, 1.f});
    EXPECT_EQ(s.getMusVol(), c.music);
    EXPECT_EQ(s.getSfxVol(), c.sfx);
    EXPECT_EQ(Prefs::GetInt("MusicVolStep"), c.music) << "saved back when first active";
    // The effects step sets the volume of the listener, while the music step sets only the music
    // source, scaled by 0.8.
    EXPECT_FLOAT_EQ(w.audio->listenerVolume(), s.getSfxVolPercent());
    EXPECT_FLOAT_EQ(s.musicSource->volume, 0.8f * s.getMusVolPercent());
  }
}

TEST(SoundManagerTest, MusicStepsWrapAndRestartTheMenuMusic) {
  SoundWorld w;
  SoundManager& s = w.Make();
  s.PlayMenuMusic();
  ASSERT_TRUE(s.musicSource->isPlaying());
  // Two steps give indices 0 and 1; the music starts at 1, and one more wraps to 0.
  s.MusicVolume(+1);  // past the last step: off, and the music stops
  EXPECT_EQ(s.getMusVol(), 0);
  EXPECT_FALSE(s.musicSource->isPlaying());
  EXPECT_EQ(s.strMusicVolume(), "OFF");
  EXPECT_EQ(Prefs::GetInt("MusicVolStep"), 0);
  s.MusicVolume(+1);
  EXPECT_EQ(s.getMusVol(), 1);
  EXPECT_TRUE(s.musicSource->isPlaying()) << "the menu music comes back";
  EXPECT_EQ(s.strMusicVolume(), "100%");
  s.SFXVolume(-1);
  EXPECT_EQ(s.getSfxVol(), 0);
  EXPECT_FLOAT_EQ(w.audio->listenerVolume(), 0.f);
  // From 0 one down would be -1, which wraps to 1, the last index.
  s.SFXVolume(-1);  // below 0 wraps to the last step
  EXPECT_EQ(s.getSfxVol(), 1);
}

TEST(SoundManagerTest, VolumeTexts) {
  SoundWorld w;
  // Texts are in whole tens, and a value halfway between two goes to the even one: 0.25 shows 20%
  // and 0.35 shows 40%. A volume of 0 is a word, not a number.
  SoundManager& s = w.Make({0.f, 0.25f, 0.35f, 0.5f, 1.f});
  const struct {
    int step;
    const char* text;
  } cases[] = {{0, "OFF"}, {1, "20%"}, {2, "40%"}, {3, "50%"}, {4, "100%"}};
  for (const auto& c : cases) {
    s.setSfxVolume = c.step;
    EXPECT_EQ(s.strSFXVolume(), c.text) << c.step;
  }
}

TEST(SoundManagerTest, ChannelsAndTracks) {
  SoundWorld w;
  SoundManager& s = w.Make();
  // Index 2 is the last of the three tracks, so the next is 0, and going back from 0 gives 2
  // again.
  s.chosenTrack = 2;
  s.ChangeTrack();
  EXPECT_EQ(s.chosenTrack, 0) << "wraps";
  s.PreviousTrack();
  EXPECT_EQ(s.chosenTrack, 2);
  EXPECT_EQ(s.musicSource->clip, s.musicTrack[2]);
  EXPECT_TRUE(s.ambientSource->isPlaying() || !s.ambientSource->clip);

  s.PlayMenuMusic();
  s.PlayMusic();  // the menu music gives way to the run's track
  EXPECT_EQ(s.musicSource->clip, s.musicTrack[2]);

  // Only item 0 has a clip here. Both -1 and 5 lie outside the list and must be ignored without
  // reading from it.
  s.AnnounceItemName(-1);
  s.AnnounceItemName(5);
  EXPECT_FALSE(s.announcerSource->isPlaying());
  s.AnnounceItemName(0);
  EXPECT_TRUE(s.announcerSource->isPlaying());

  s.CoinPickup();
  EXPECT_TRUE(s.sfxAltSource->isPlaying());
  // The pitch is held to a range and not to one value, so a pickup may vary within it.
  EXPECT_GE(s.sfxAltSource->pitch, 0.87f);
  EXPECT_LE(s.sfxAltSource->pitch, 1.15f);
}

TEST(SoundManagerTest, ASecondManagerRemovesItself) {
  SoundWorld w;
  SoundManager& first = w.Make();
  // This object is active from the start, so its manager comes up while the first is in place.
  // After a frame it must be gone and Instance() must still give the first.
  w.world.CreateObject("Another").AddComponent<SoundManager>();
  w.world.Frame(1 / 60.0);
  EXPECT_EQ(SoundManager::Instance(), &first);
  EXPECT_EQ(w.world.FindObjectsOfType<SoundManager>().size(), 1u);
}

}  // namespace
}  // namespace pursuit
