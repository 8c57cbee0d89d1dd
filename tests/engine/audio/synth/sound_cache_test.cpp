// Generated sounds kept in the cache: what comes back is the generated sound
// bit for bit, and a damaged or foreign entry is made again.
#include "engine/audio/synth/sound_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/file_cache.h"
#include "support/temp_dir.h"

namespace pursuit {
namespace {

namespace fs = std::filesystem;

class SoundCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testing::MakeTempDir("sound_cache_");
    cache = FileCache(dir.string());
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path Entry(std::string_view name) const { return dir / SoundCacheName(name); }
  fs::path dir;
  FileCache cache;
};

void ExpectSameClip(const ClipPtr& a, const ClipPtr& b) {
  ASSERT_TRUE(a);
  ASSERT_TRUE(b);
  EXPECT_EQ(a->name(), b->name());
  EXPECT_EQ(a->channels(), b->channels());
  EXPECT_TRUE(a->samples() == b->samples()) << a->name();
}

TEST_F(SoundCacheTest, KeptSoundsAreTheGeneratedOnesExactly) {
  // A mono effect and a stereo loop.
  for (std::string_view name : {"coin", "siren_wail"}) {
    const SoundRecipe* recipe = FindRecipe(name);
    ASSERT_TRUE(recipe) << name;
    const ClipPtr made = recipe->build();
    ExpectSameClip(BuildCached(*recipe, cache), made);  // made and kept
    ASSERT_TRUE(fs::exists(Entry(name)));
    ExpectSameClip(BuildCached(*recipe, cache), made);  // read back
  }
}

TEST_F(SoundCacheTest, ADamagedOrForeignEntryIsMadeAgain) {
  const SoundRecipe& zap = *FindRecipe("zap");
  const ClipPtr made = zap.build();
  BuildCached(zap, cache);
  const auto size = fs::file_size(Entry("zap"));
  fs::resize_file(Entry("zap"), size - 4);
  ExpectSameClip(BuildCached(zap, cache), made);
  EXPECT_EQ(fs::file_size(Entry("zap")), size);
  // Another recipe's entry under this name (a foreign key) is not taken for it.
  fs::copy_file(Entry("zap"), Entry("honk"));
  ExpectSameClip(BuildCached(*FindRecipe("honk"), cache), FindRecipe("honk")->build());
  EXPECT_NE(SoundCacheKey("zap"), SoundCacheKey("honk"));
}

}  // namespace
}  // namespace pursuit
