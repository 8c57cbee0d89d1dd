// How the sound manager gets its sounds: nothing is made while nobody hears
// them; once they are wanted they are made in the background and put in their
// slots, a song asked for before it is made starts when it comes, and a second
// start takes them from the cache folder unchanged.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/announcer_voice.h"
#include "content/sound_setup.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth/sound_bank.h"
#include "engine/audio/synth/sound_cache.h"
#include "engine/core/cache_system.h"
#include "sound_test_world.h"
#include "support/temp_dir.h"

namespace pursuit {
namespace {

namespace fs = std::filesystem;

class SoundLoadingTest : public ::testing::Test {
 protected:
  // One cache for the whole suite, so the bank is synthesised once.
  static void SetUpTestSuite() { dir_ = new fs::path(testing::MakeTempDir("sound_loading_")); }
  static void TearDownTestSuite() {
    fs::remove_all(*dir_);
    delete dir_;
  }
  // A world like the game's: a cache folder, and the manager set up as the boot
  // scenes set it up (made once the sounds are wanted).
  SoundManager& Boot(test::SoundTestWorld& w) {
    w.world.AddSystem<CacheSystem>(FileCache(dir_->string()));
    return w.MakeSoundManager(
        [](SoundManager& s) { content::SetUpSounds(s, content::SoundLoading::WhenWanted); });
  }
  static fs::path* dir_;
};
fs::path* SoundLoadingTest::dir_ = nullptr;

TEST_F(SoundLoadingTest, NothingIsMadeWhileNobodyHearsTheSounds) {
  fs::remove_all(*dir_);
  fs::create_directories(*dir_);
  test::SoundTestWorld w;
  SoundManager& sound = Boot(w);
  for (int i = 0; i < 10; ++i) w.Frame();
  content::WaitForSounds(sound);  // nothing is being made: returns at once
  EXPECT_EQ(sound.menuClick, nullptr);
  EXPECT_EQ(sound.coin, nullptr);
  EXPECT_TRUE(fs::is_empty(*dir_));
  // The slots the manager counts exist all the same: three tracks, one
  // announcer line per powerup, and music that plays (silently) when asked.
  ASSERT_EQ(sound.musicTrack.size(), 3u);
  EXPECT_EQ(sound.itemAudio.size(), content::AnnouncerFiles().size());
  sound.PlayMenuMusic();
  EXPECT_TRUE(sound.musicSource->isPlaying());
  sound.MenuClick();  // an effect not made is silent
  EXPECT_FALSE(sound.sfxSource->isPlaying());
}

TEST_F(SoundLoadingTest, WantedSoundsFillEverySlotAndASongAskedForEarlyStartsWhenMade) {
  test::SoundTestWorld w;
  SoundManager& sound = Boot(w);
  // The title asks for its music before anything is made, and the pause
  // panel holds it.
  sound.PlayMenuMusic();
  sound.PauseAudio();
  const ClipPtr standIn = sound.menuMusic;
  w.audio->AskForSounds(true);
  w.Frame();  // the worker starts
  content::WaitForSounds(sound);

  ASSERT_TRUE(sound.menuMusic);
  EXPECT_NE(sound.menuMusic, standIn);
  EXPECT_EQ(sound.menuMusic->name(), sounds::kMusicMenu);
  EXPECT_GT(sound.menuMusic->length(), 10.f);
  EXPECT_EQ(sound.musicSource->clip, sound.menuMusic);
  EXPECT_TRUE(sound.musicSource->isPaused());  // still held by the pause panel
  sound.UnPauseAudio();
  EXPECT_TRUE(sound.musicSource->isPlaying());
  EXPECT_EQ(sound.musicSource->time(), 0.f);  // the song from its start

  const std::pair<const ClipPtr*, std::string_view> slots[] = {
      {&sound.menuClick, sounds::kMenuClick},
      {&sound.explosion, sounds::kExplosion},
      {&sound.honk, sounds::kHonk},
      {&sound.zap, sounds::kZap},
      {&sound.trophyPicked, sounds::kTrophyPicked},
      {&sound.trophyReveal, sounds::kTrophyReveal},
      {&sound.jump, sounds::kJump},
      {&sound.coin, sounds::kCoin},
      {&sound.musicTrack[0], sounds::kMusicChase},
      {&sound.musicTrack[1], sounds::kMusicRetro},
      {&sound.musicTrack[2], sounds::kMusicDark},
  };
  for (const auto& [slot, name] : slots) {
    ASSERT_TRUE(*slot) << name;
    EXPECT_EQ((*slot)->name(), name);
  }
  // The shipped announcer speaks every powerup and the special-location cue.
  EXPECT_TRUE(std::all_of(sound.itemAudio.begin(), sound.itemAudio.end(),
                          [](const ClipPtr& c) { return c != nullptr; }));
  ASSERT_TRUE(sound.specialLocation);
  EXPECT_EQ(sound.specialLocation->name(), "special_location");
  // Everything made is kept.
  for (const auto& [slot, name] : slots) EXPECT_TRUE(fs::exists(*dir_ / SoundCacheName(name)));
}

TEST_F(SoundLoadingTest, ASecondStartTakesTheSameSoundsFromTheCache) {
  ClipPtr first, second;
  for (ClipPtr* out : {&first, &second}) {
    test::SoundTestWorld w;
    SoundManager& sound = Boot(w);
    w.audio->AskForSounds(true);
    w.Frame();
    content::WaitForSounds(sound);
    *out = sound.musicTrack[0];
  }
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);                            // two worlds, two clips ...
  EXPECT_TRUE(first->samples() == second->samples());  // ... the same sound
  EXPECT_TRUE(first->samples() == SoundBank().Build(sounds::kMusicChase)->samples());
}

// The world goes while the worker is busy: the sound being made is finished
// and kept whole, the rest is skipped, and nothing half-written is left behind.
TEST_F(SoundLoadingTest, AWorldThatGoesAwayWhileTheSoundsAreMadeEndsCleanly) {
  fs::remove_all(*dir_);  // cold: the worker has seconds of synthesis ahead
  fs::create_directories(*dir_);
  for (int i = 0; i < 3; ++i) {
    test::SoundTestWorld w;
    Boot(w);
    w.audio->AskForSounds(true);
    w.Frame();
    w.Frame();
  }
  const FileCache cache(dir_->string());
  for (const SoundRecipe& r : SoundRecipes()) {
    if (fs::exists(*dir_ / SoundCacheName(r.name))) {
      EXPECT_TRUE(cache.Load(SoundCacheName(r.name), SoundCacheKey(r.name))) << r.name;
    }
  }
  for (const auto& entry : fs::directory_iterator(*dir_))
    EXPECT_EQ(entry.path().extension(), ".bin") << entry.path();
}

}  // namespace
}  // namespace pursuit
