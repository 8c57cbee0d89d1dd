// The announcer's recorded lines: the shipped set covers every powerup and is
// fit to play, a missing piece stays silent with one line, and the sound
// manager announces what was loaded.
#include "content/announcer_voice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/sound_setup.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth/sound_bank.h"
#include "engine/core/log.h"
#include "engine/store/asset_directory.h"
#include "sound_test_world.h"
#include "support/temp_dir.h"

namespace pursuit {
namespace {

namespace fs = std::filesystem;

// Checks the announcer's clips from the files on disk up to the sound manager's announcer channel.
// The first fixture catches the log lines and can make a temporary assets folder; the second
// builds on it and also saves and restores the environment variable that moves the assets folder.
// LoadAnnouncer is tried on the shipped set, on a partly filled folder and on one that does not
// exist. The manager tests then run SetUpSounds and compare its slots with the files or with the
// generated chime.
const std::string kShipped = std::string(AssetDirectory::SourceTree()) + "/announcer";

struct Level {
  float peak = 0.f, rms = 0.f;
};
// Peak is the largest distance from zero on either side, rms the root of the mean square: samples
// 0.5 and -0.5 give a sum of 0.5, a mean of 0.25 and an rms of 0.5. The sum is kept in double so
// that many small squares are not lost. A clip without samples gives 0/0, which is not a number
// and fails the rms check.
Level Measure(const AudioClip& clip) {
  Level l;
  double sum = 0.0;
  for (float s : clip.samples()) {
    l.peak = std::max(l.peak, std::abs(s));
    sum += double(s) * s;
  }
  l.rms = static_cast<float>(std::sqrt(sum / clip.samples().size()));
  return l;
}

class AnnouncerVoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The line arrives as a view, so it is copied into a string that outlasts the call.
    log::SetSink([this](std::string_view, std::string_view line) { lines.emplace_back(line); });
  }
  void TearDown() override {
    // The sink holds a pointer to this fixture and must be gone before the fixture is.
    log::SetSink(nullptr);
    // The path stays empty in a test that never called MakeDir, and then there is nothing to
    // remove.
    if (!dir.empty()) fs::remove_all(dir);
  }
  // An empty folder of our own for a made-up assets folder.
  fs::path MakeDir() {
    dir = pursuit::testing::MakeTempDir("pursuit_announcer_");
    fs::create_directories(dir / "announcer");
    return dir;
  }
  fs::path dir;
  std::vector<std::string> lines;
};

TEST_F(AnnouncerVoiceTest, TheShippedVoiceNamesEveryPowerupAudibly) {
  const content::AnnouncerVoice voice = content::LoadAnnouncer(kShipped);
  // The macro evaluates the streamed text only when the check fails, so front() is not reached on
  // an empty list.
  EXPECT_TRUE(lines.empty()) << lines.front();
  ASSERT_EQ(voice.items.size(), 28u);
  std::vector<ClipPtr> all = voice.items;
  // The cue goes in at index 28, after the powerups, to share the checks on sound; the i < 28 test
  // below keeps it out of the number check.
  all.push_back(voice.specialLocation);
  for (size_t i = 0; i < all.size(); ++i) {
    ASSERT_TRUE(all[i]) << i;
    const AudioClip& clip = *all[i];
    if (i < 28) {
      // The two digits that open a name are the powerup's index: "05_wrecking_ball" gives 5. A
      // file in the wrong slot fails here.
      EXPECT_EQ(std::stoi(clip.name().substr(0, 2)), int(i)) << clip.name();
    }
    EXPECT_EQ(clip.channels(), 1) << clip.name();
    EXPECT_GT(clip.length(), 0.3f) << clip.name();  // a word, not a click
    EXPECT_LT(clip.length(), 2.f) << clip.name();   // over before the next pick-up
    const Level l = Measure(clip);
    EXPECT_GT(l.peak, 0.5f) << clip.name();   // normalised
    EXPECT_LT(l.peak, 0.98f) << clip.name();  // headroom: never at full scale
    EXPECT_GT(l.rms, 0.08f) << clip.name();   // speech throughout, not a blip
  }
}

TEST_F(AnnouncerVoiceTest, MissingOrDamagedFilesStaySilentWithOneLineEach) {
  const fs::path folder = MakeDir() / "announcer";
  fs::copy_file(fs::path(kShipped) / "05_wrecking_ball.wav", folder / "05_wrecking_ball.wav");
  fs::copy_file(fs::path(kShipped) / "special_location.wav", folder / "special_location.wav");
  // It begins like a WAV file but has no valid content, so it has to be turned down by the reader,
  // not by a missing-file check.
  std::ofstream(folder / "06_bomb.wav") << "RIFF....WAVEnot really";

  const content::AnnouncerVoice voice = content::LoadAnnouncer(folder.string());
  ASSERT_EQ(voice.items.size(), 28u);
  for (size_t i = 0; i < voice.items.size(); ++i) EXPECT_EQ(voice.items[i] != nullptr, i == 5) << i;
  EXPECT_TRUE(voice.specialLocation);
  // Of 28 powerups one is good and one damaged, which leaves 26 missing, and 26 + 1 = 27. The cue
  // was copied, so it adds no line.
  EXPECT_EQ(lines.size(), 27u);  // 26 missing, 1 damaged
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("06_bomb") != l.npos; }),
            1);

  lines.clear();
  const content::AnnouncerVoice none = content::LoadAnnouncer((dir / "nowhere").string());
  EXPECT_EQ(none.items.size(), 28u);
  EXPECT_TRUE(std::all_of(none.items.begin(), none.items.end(), [](auto& c) { return !c; }));
  EXPECT_FALSE(none.specialLocation);
  ASSERT_EQ(lines.size(), 1u) << "one line for the whole folder";
  EXPECT_NE(lines[0].find("nowhere"), std::string::npos);
}

// The sound scene content with the assets folder moved by the environment.
class SoundSetupTest : public AnnouncerVoiceTest {
 protected:
  void SetUp() override {
    AnnouncerVoiceTest::SetUp();
    // Copied into a string because the text getenv points to may change once setenv is called.
    if (const char* v = std::getenv(AssetDirectory::kEnvironmentVariable)) saved = v;
  }
  void TearDown() override {
    // The environment goes back first, while the temporary folder it names still exists; the base
    // class then removes the folder. An empty saved value is treated as not set.
    if (saved.empty())
      unsetenv(AssetDirectory::kEnvironmentVariable);
    else
      setenv(AssetDirectory::kEnvironmentVariable, saved.c_str(), 1);
    AnnouncerVoiceTest::TearDown();
  }
  std::string saved;
};

TEST_F(SoundSetupTest, TheManagerAnnouncesWhatWasLoadedAndIsSilentForTheRest) {
  const fs::path assets = MakeDir();
  fs::copy_file(fs::path(kShipped) / "05_wrecking_ball.wav",
                assets / "announcer" / "05_wrecking_ball.wav");
  // This has to come before the manager is made, because SetUpSounds runs while it is being set
  // up.
  setenv(AssetDirectory::kEnvironmentVariable, assets.c_str(), 1);

  test::SoundTestWorld w;
  SoundManager& sound = w.MakeSoundManager([](SoundManager& s) { content::SetUpSounds(s); });
  ASSERT_EQ(sound.itemAudio.size(), 28u);
  ASSERT_TRUE(sound.itemAudio[5]);
  EXPECT_EQ(sound.itemAudio[5]->name(), "05_wrecking_ball");
  // No spoken cue in this folder: the generated chime stays.
  ASSERT_TRUE(sound.specialLocation);
  // The fallback is recognised by its length, compared with a chime freshly built from the same
  // recipe.
  EXPECT_EQ(sound.specialLocation->frames(), SoundBank().Build(sounds::kSpecialLocation)->frames());

  sound.AnnounceItemName(5);
  EXPECT_TRUE(sound.announcerSource->isPlaying());
  EXPECT_EQ(sound.announcerSource->clip, sound.itemAudio[5]);
  sound.AnnounceItemName(6);  // not loaded: the previous name stops, nothing plays
  EXPECT_FALSE(sound.announcerSource->isPlaying());
  w.Frame();
}

TEST_F(SoundSetupTest, TheShippedFolderGivesEveryPowerupAVoiceAndTheSpokenCue) {
  // Drops any override from the surrounding environment, so that the shipped folder is the one
  // used.
  unsetenv(AssetDirectory::kEnvironmentVariable);
  test::SoundTestWorld w;
  SoundManager& sound = w.MakeSoundManager([](SoundManager& s) { content::SetUpSounds(s); });
  EXPECT_TRUE(lines.empty()) << lines.front();
  ASSERT_EQ(sound.itemAudio.size(), 28u);
  EXPECT_TRUE(
      std::all_of(sound.itemAudio.begin(), sound.itemAudio.end(), [](auto& c) { return c; }));
  ASSERT_TRUE(sound.specialLocation);
  EXPECT_EQ(sound.specialLocation->name(), "special_location");
  EXPECT_EQ(sound.specialLocation->frames(),
            content::LoadAnnouncer(kShipped).specialLocation->frames());
  sound.SpecialNearby();
  EXPECT_TRUE(sound.announcerSource->isPlaying());
}

}  // namespace
}  // namespace pursuit
