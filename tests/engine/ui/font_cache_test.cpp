// The font atlas kept in the cache: the kept font is the baked one exactly, and
// an entry that is damaged or made from another font file is baked again.
#include "engine/ui/font_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/file_cache.h"
#include "support/temp_dir.h"
#include "ui_test_font.h"

namespace pursuit {
namespace {

namespace fs = std::filesystem;

// Compares with plain equality, floats included, because a font read back must match the baked one
// exactly and not just closely.
void ExpectSameFont(const Font& a, const Font& b) {
  EXPECT_EQ(a.fallback(), b.fallback());
  EXPECT_EQ(a.bakeSize(), b.bakeSize());
  EXPECT_EQ(a.ascent(), b.ascent());
  EXPECT_EQ(a.descent(), b.descent());
  EXPECT_EQ(a.lineHeight(), b.lineHeight());
  EXPECT_EQ(a.whiteUv(), b.whiteUv());
  // A failed ASSERT leaves this function only; the calling test goes on.
  ASSERT_EQ(a.glyphCount(), b.glyphCount());
  EXPECT_EQ(a.kerningPairCount(), b.kerningPairCount());
  for (uint32_t cp : Font::CharacterSet()) {
    const Glyph &ga = a.glyph(cp), &gb = b.glyph(cp);
    EXPECT_EQ(ga.codepoint, gb.codepoint);
    EXPECT_EQ(ga.advance, gb.advance) << cp;
    EXPECT_EQ(ga.offsetMin, gb.offsetMin) << cp;
    EXPECT_EQ(ga.offsetMax, gb.offsetMax) << cp;
    EXPECT_EQ(ga.uvMin, gb.uvMin) << cp;
    EXPECT_EQ(ga.uvMax, gb.uvMax) << cp;
    EXPECT_EQ(ga.visible, gb.visible) << cp;
  }
  // Samples 16 pairs, kerned and unkerned; the pair count above covers the size of the whole
  // table.
  for (uint32_t l : {'A', 'T', 'V', 'W'})
    for (uint32_t r : {'A', 'o', 'y', '.'}) EXPECT_EQ(a.Kerning(l, r), b.Kerning(l, r));
  EXPECT_EQ(a.atlas().width, b.atlas().width);
  EXPECT_EQ(a.atlas().height, b.atlas().height);
  EXPECT_EQ(a.atlas().version, b.atlas().version);
  EXPECT_TRUE(a.atlas().rgba == b.atlas().rgba);
}

class FontCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testing::MakeTempDir("font_cache_");
    // A new directory for every test, so the first load has nothing to find and must bake.
    cache = FileCache(dir.string());
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path Entry() const { return dir / FontCacheName(Font::kDefaultPath, Font::kDefaultBakeSize); }
  fs::path dir;
  FileCache cache;
};

TEST_F(FontCacheTest, TheKeptAtlasIsTheBakedOne) {
  ASSERT_FALSE(TestFont().fallback()) << "the tests need fonts-dejavu-core";
  const auto first = LoadFontCached(cache);  // bakes and keeps
  // Without this check the second load could bake again unnoticed, and the comparison would still
  // pass.
  ASSERT_TRUE(fs::exists(Entry()));
  ExpectSameFont(*first, TestFont());
  const auto second = LoadFontCached(cache);  // reads it back
  ExpectSameFont(*second, TestFont());
}

TEST_F(FontCacheTest, ADamagedOrForeignEntryIsBakedAgainAndReplaced) {
  LoadFontCached(cache);
  const auto size = fs::file_size(Entry());
  // Each round damages the entry that the round before has put back, so a failed repair shows up
  // in the next one too.
  for (auto damage : {0, 1, 2}) {
    if (damage == 0) fs::resize_file(Entry(), size / 2);  // cut short
    if (damage == 1) {
      // Opened for reading and writing, the file keeps its other bytes and its length. The block
      // closes it before the font is loaded.
      std::fstream f(Entry(), std::ios::in | std::ios::out | std::ios::binary);
      f.seekp(static_cast<std::streamoff>(size / 3));
      f.put('\x55');  // one byte flipped in the atlas
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // load.
    if (damage == 2) std::ofstream(Entry(), std::ios::trunc) << "not a font";
    const auto font = LoadFontCached(cache);
    ExpectSameFont(*font, TestFont());
    EXPECT_EQ(fs::file_size(Entry()), size) << damage;  // kept whole again
  }
  // Another bake size is another entry; a file that is no font is never kept.
  EXPECT_EQ(LoadFontCached(cache, Font::kDefaultPath, 32.f)->bakeSize(), 32.f);
  const fs::path notFont = dir / "fake.ttf";
  std::ofstream(notFont) << "nothing like a font";
  // A file that cannot be parsed gives the box font. Keeping that would hide a real font put at
  // the same path later.
  EXPECT_TRUE(LoadFontCached(cache, notFont.string())->fallback());
  EXPECT_FALSE(fs::exists(dir / FontCacheName(notFont.string(), Font::kDefaultBakeSize)));
}

TEST(FontCacheKey, ChangesWithTheFontBytesAndTheSize) {
  // Same length, with only the last byte different, so the key has to depend on the contents and
  // not just on the size of the file.
  const std::vector<unsigned char> a{1, 2, 3}, b{1, 2, 4};
  EXPECT_EQ(FontCacheKey(a, 64.f), FontCacheKey(a, 64.f));
  EXPECT_NE(FontCacheKey(a, 64.f), FontCacheKey(b, 64.f));
  EXPECT_NE(FontCacheKey(a, 64.f), FontCacheKey(a, 48.f));
}

}  // namespace
}  // namespace pursuit
