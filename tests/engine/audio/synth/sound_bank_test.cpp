// Every generated sound is sane: it exists, is finite, in range, not silent,
// repeatable, and the loops join without a seam.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/audio/synth/sound_bank.h"
#include "engine/core/log.h"

namespace pursuit {
namespace {

// The bank is built once in SetUpTestSuite and reached by the tests through the static pointer, so
// the recipes are not rendered again for each test. Tests must therefore leave it unchanged; the
// ones that need a bank with nothing in it make their own.
class SoundBankTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    bank_ = new SoundBank;
    bank_->BuildAll();
  }
  static void TearDownTestSuite() {
    delete bank_;
    bank_ = nullptr;
  }
  static SoundBank* bank_;
};
SoundBank* SoundBankTest::bank_ = nullptr;

TEST_F(SoundBankTest, EveryRecipeGivesAFiniteInRangeAudibleClip) {
  std::set<std::string_view> names;
  for (const SoundRecipe& r : SoundRecipes()) {
    // insert() reports false for a name already in the set, so two recipes with one name fail
    // here.
    EXPECT_TRUE(names.insert(r.name).second) << "twice: " << r.name;
    ClipPtr clip = bank_->Find(r.name);
    ASSERT_NE(clip, nullptr) << r.name;
    EXPECT_EQ(clip->name(), r.name);
    ASSERT_GT(clip->frames(), 0u) << r.name;
    float peak = 0.f;
    double sum = 0.0;
    for (float v : clip->samples()) {
      ASSERT_TRUE(std::isfinite(v)) << r.name;
      peak = std::max(peak, std::fabs(v));
      sum += v * v;
    }
    const double rms = std::sqrt(sum / clip->samples().size());
    EXPECT_LE(peak, 1.f) << r.name;
    EXPECT_GT(peak, 0.5f) << r.name;  // normalised, not near-silent
    EXPECT_GT(rms, 0.02) << r.name;
    EXPECT_LT(clip->length(), r.loop ? 30.f : 2.5f) << r.name;
  }
  // The set holds one entry per distinct name, so the bank must have kept exactly one clip for
  // each and nothing else.
  EXPECT_EQ(bank_->size(), names.size());
}

TEST_F(SoundBankTest, OneShotsStartAndEndQuietly) {
  for (const SoundRecipe& r : SoundRecipes()) {
    if (r.loop) continue;
    ClipPtr clip = bank_->Find(r.name);
    ASSERT_NE(clip, nullptr);
    // Samples are interleaved, so front() is the first channel's first value and back() the last
    // channel's last. The end has the tighter limit of the two.
    EXPECT_LT(std::fabs(clip->samples().front()), 0.05f) << r.name;
    EXPECT_LT(std::fabs(clip->samples().back()), 0.01f) << r.name;
  }
}

TEST_F(SoundBankTest, LoopsJoinWithoutAJump) {
  // The step from the last frame back to the first must look like any other step
  // of the sound, not like a click.
  for (const SoundRecipe& r : SoundRecipes()) {
    if (!r.loop) continue;
    ClipPtr clip = bank_->Find(r.name);
    ASSERT_NE(clip, nullptr);
    for (int ch = 0; ch < clip->channels(); ++ch) {
      double sum = 0.0;
      // A clip of n frames has n - 1 steps inside it, which is also the divisor for the mean
      // below.
      for (size_t i = 0; i + 1 < clip->frames(); ++i) {
        const double d = clip->Sample(i + 1, ch) - clip->Sample(i, ch);
        sum += d * d;
      }
      const double typical = std::sqrt(sum / (clip->frames() - 1));
      const double join = std::fabs(clip->Sample(0, ch) - clip->Sample(clip->frames() - 1, ch));
      // The limit scales with the sound's own RMS step: with a typical step of 0.01 the join may
      // jump by up to 0.031. The added 1e-3 keeps a very smooth loop, whose typical step is near
      // zero, from failing on a tiny difference.
      EXPECT_LT(join, 3.0 * typical + 1e-3) << r.name << " channel " << ch;
    }
  }
}

TEST_F(SoundBankTest, BuildingAgainGivesTheSameSamples) {
  SoundBank again;
  for (std::string_view name : {sounds::kExplosion, sounds::kZap, sounds::kEngineHum}) {
    ClipPtr a = bank_->Find(name);
    ClipPtr b = again.Build(name);
    ASSERT_NE(b, nullptr);
    // The vectors are compared exactly, without a tolerance, so a recipe that drew on unseeded
    // randomness would fail here.
    EXPECT_EQ(a->samples(), b->samples()) << name;
  }
}

TEST_F(SoundBankTest, UnknownNamesAreReportedNotFatal) {
  std::vector<std::string> lines;
  // The sink holds a reference to the local lines, so it has to be taken out again before this
  // test returns.
  log::SetSink([&](std::string_view, std::string_view line) { lines.emplace_back(line); });
  EXPECT_EQ(bank_->Find("no_such_sound"), nullptr);
  SoundBank empty;
  EXPECT_EQ(empty.Build("no_such_sound"), nullptr);
  EXPECT_EQ(empty.Find(sounds::kCoin), nullptr);  // not built yet
  log::SetSink(nullptr);
  EXPECT_EQ(lines.size(), 3u);
}

}  // namespace
}  // namespace pursuit
