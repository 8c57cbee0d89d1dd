/*
 * Loads a font through the file cache, baking it only when no usable record exists. The font file
 * is read in full on every call, because its bytes are part of the key that a stored record must
 * match. A record that is found is decoded and checked; if it fails, the font is baked from the
 * bytes already in memory and stored again. Box fonts and fonts baked at a size other than the
 * requested one are returned but not stored.
 */
#include "engine/ui/font_cache.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/byte_io.h"
#include "engine/core/file_cache.h"
#include "engine/core/log.h"
#include "font_source_hash.h"

namespace pursuit {

// Reads and writes the baked parts of a Font (it is Font's friend).
class FontRecord {
 public:
  // The order and width of these writes are the record's format, and Decode must read them back in
  // exactly the same sequence. Glyph texture coordinates are stored already scaled to the final
  // atlas.
  static std::vector<uint8_t> Encode(const Font& f) {
    ByteWriter w;
    w.Put(f.bakeSize_);
    w.Put(f.ascent_);
    w.Put(f.descent_);
    w.Put(f.lineGap_);
    w.Put(f.whiteUv_);
    PutGlyph(w, f.box_);
    w.Put(static_cast<uint32_t>(f.glyphs_.size()));
    for (const Glyph& g : f.glyphs_) PutGlyph(w, g);
    w.Put(static_cast<uint32_t>(f.kerning_.size()));
    for (const Font::KernPair& k : f.kerning_) {
      w.Put(k.key);
      w.Put(k.amount);
    }
    // The atlas is white everywhere; only its coverage is kept.
    const UiImage& atlas = f.atlas_;
    w.Put(static_cast<int32_t>(atlas.width));
    w.Put(static_cast<int32_t>(atlas.height));
    std::vector<uint8_t> alpha(atlas.rgba.size() / 4);
    for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = atlas.rgba[i * 4 + 3];
    w.PutArray(std::span<const uint8_t>(alpha));
    return std::move(w.bytes());
  }

  // Null when the record does not make a whole font.
  static std::shared_ptr<Font> Decode(std::span<const uint8_t> bytes, float bakeSize) {
    auto f = std::make_shared<Font>();
    ByteReader r(bytes);
    r.Get(f->bakeSize_);
    r.Get(f->ascent_);
    r.Get(f->descent_);
    r.Get(f->lineGap_);
    r.Get(f->whiteUv_);
    GetGlyph(r, f->box_);
    uint32_t glyphs = 0;
    // Glyph indices into the Latin-1 table are 16-bit.
    if (!r.Get(glyphs) || glyphs > 32767) return nullptr;
    f->glyphs_.resize(glyphs);
    for (Glyph& g : f->glyphs_) GetGlyph(r, g);
    uint32_t pairs = 0;
    // The count is bounded before the resize, so a damaged record cannot demand a huge allocation.
    // Real fonts stay far below: the 221 baked characters give at most 48,841 pairs.
    if (!r.Get(pairs) || pairs > (1u << 24)) return nullptr;
    f->kerning_.resize(pairs);
    for (Font::KernPair& k : f->kerning_) {
      r.Get(k.key);
      r.Get(k.amount);
    }
    int32_t width = 0, height = 0;
    std::vector<uint8_t> alpha;
    r.Get(width);
    r.Get(height);
    // The height limit is above the baker's 4096 because the strip with the white block and box is
    // added below the glyphs: 4096 rows become 4145 at size 64.
    if (!r.ok() || width <= 0 || height <= 0 || width > 4096 || height > 8192) return nullptr;
    if (!r.GetArray(alpha, static_cast<size_t>(width) * height) || !r.atEnd()) return nullptr;
    // The pixel count must match the dimensions exactly, since the atlas is built from it.
    if (alpha.size() != static_cast<size_t>(width) * height || f->bakeSize_ != bakeSize)
      return nullptr;
    UiImage& atlas = f->atlas_;
    atlas.width = width;
    atlas.height = height;
    atlas.rgba.assign(alpha.size() * 4, 255);
    for (size_t i = 0; i < alpha.size(); ++i) atlas.rgba[i * 4 + 3] = alpha[i];
    atlas.version = 1;  // as a fresh bake leaves it
    f->fallback_ = false;
    // The Latin-1 table is not in the record, so it is rebuilt here; until then every character
    // below 256 would come back as the box.
    f->Index();
    return f;
  }

 private:
  static void PutGlyph(ByteWriter& w, const Glyph& g) {
    w.Put(g.codepoint);
    w.Put(g.advance);
    w.Put(g.offsetMin);
    w.Put(g.offsetMax);
    w.Put(g.uvMin);
    w.Put(g.uvMax);
    w.Put(static_cast<uint8_t>(g.visible));
  }
  static void GetGlyph(ByteReader& r, Glyph& g) {
    uint8_t visible = 0;
    r.Get(g.codepoint);
    r.Get(g.advance);
    r.Get(g.offsetMin);
    r.Get(g.offsetMax);
    r.Get(g.uvMin);
    r.Get(g.uvMax);
    r.Get(visible);
    g.visible = visible != 0;
  }
};

namespace {

std::vector<unsigned char> ReadFontFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return {};
  const std::streamoff size = in.tellg();
  if (size <= 0) return {};
  std::vector<unsigned char> data(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(data.data()), size)) return {};
  return data;
}

}  // namespace

// DejaVuSans-Bold.ttf at size 64 becomes font-DejaVuSans_Bold-6400.bin. Folders are ignored, so
// files with the same stem and size share a name, and only the key tells them apart.
std::string FontCacheName(const std::string& path, float bakeSize) {
  std::string stem = std::filesystem::path(path).stem().string();
  for (char& c : stem) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!plain) c = '_';
  }
  if (stem.empty()) stem = "font";
  return fmt::format("font-{}-{}.bin", stem, static_cast<int>(std::lround(bakeSize * 100.f)));
}

// Covers each input of the bake: the baker's source hash, the file's bytes, the size and the
// character set. A change to one of them leads to a new bake.
uint64_t FontCacheKey(const std::vector<unsigned char>& fontData, float bakeSize) {
  CacheHash h;
  h.AddValue(kFontBakerSourceHash);
  h.Add(std::span<const uint8_t>(fontData.data(), fontData.size()));
  h.AddValue(bakeSize);
  for (uint32_t cp : Font::CharacterSet()) h.AddValue(cp);
  return h.value();
}

std::shared_ptr<Font> LoadFontCached(const FileCache& cache, const std::string& path,
                                     float bakeSize) {
  const std::vector<unsigned char> data = ReadFontFile(path);
  if (data.empty() || !cache.enabled()) return Font::Bake(data, path, bakeSize);
  const std::string name = FontCacheName(path, bakeSize);
  const uint64_t key = FontCacheKey(data, bakeSize);
  if (auto kept = cache.Load(name, key)) {
    if (auto font = FontRecord::Decode(*kept, bakeSize)) return font;
    log::Dev("cache: {} does not hold a whole font; baking it again", name);
  }
  std::shared_ptr<Font> font = Font::Bake(data, path, bakeSize);
  // Bake replaces an out-of-range size, so asking for 300 yields a font of size 64. Decode would
  // reject that record on every start, so it is not stored.
  if (!font->fallback() && font->bakeSize() == bakeSize) {
    cache.Store(name, key, FontRecord::Encode(*font));
  }
  return font;
}

}  // namespace pursuit
