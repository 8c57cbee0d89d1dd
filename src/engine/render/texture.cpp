/*
 * Stores an image as one array of four-byte pixels, row after row, with different edge rules for
 * writing and reading. Writes outside the image are dropped, while reads are brought back into
 * range by the wrap mode. The functions that change pixels leave the version alone, so the caller
 * finishes a batch of changes with Apply().
 */
#include "engine/render/texture.h"

#include <atomic>
#include <cstring>

#include "engine/core/log.h"

namespace pursuit {
namespace {
std::atomic<uint64_t> gNextTextureId{1};

int WrapIndex(int i, int n, WrapMode mode) {
  if (mode == WrapMode::Clamp) return i < 0 ? 0 : (i >= n ? n - 1 : i);
  // The remainder takes the sign of i, so negative results are shifted up: with n = 4, i = -1
  // gives m = -1 and then 3.
  const int m = i % n;
  return m < 0 ? m + n : m;
}
}  // namespace

Texture::Texture(int width, int height, Color fill) : id_(gNextTextureId++) {
  if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize) {
    log::Platform("texture size {}x{} refused (1..{}); using 1x1", width, height, kMaxSize);
    width = height = 1;
  }
  width_ = width;
  height_ = height;
  pixels_.resize(static_cast<size_t>(width) * height * 4);
  Fill(fill);
}

Texture::Texture(const Texture& other)
    : name(other.name),
      filterMode(other.filterMode),
      wrapMode(other.wrapMode),
      width_(other.width_),
      height_(other.height_),
      pixels_(other.pixels_),
      id_(gNextTextureId++) {}

void Texture::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const uint32_t v = c.ToRgba8();
  std::memcpy(&pixels_[(static_cast<size_t>(y) * width_ + x) * 4], &v, 4);
}

Color Texture::GetPixel(int x, int y) const {
  x = WrapIndex(x, width_, wrapMode);
  y = WrapIndex(y, height_, wrapMode);
  uint32_t v;
  std::memcpy(&v, &pixels_[(static_cast<size_t>(y) * width_ + x) * 4], 4);
  return Color::FromRgba8(v);
}

void Texture::Fill(Color c) {
  const uint32_t v = c.ToRgba8();
  for (size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], &v, 4);
}

bool Texture::CopyPixels(const Texture& source) {
  // The whole array is replaced below, so only an equal size keeps it at width * height * 4 bytes.
  if (source.width_ != width_ || source.height_ != height_) {
    log::Dev("texture \"{}\": cannot copy {}x{} pixels into {}x{}", name, source.width_,
             source.height_, width_, height_);
    return false;
  }
  pixels_ = source.pixels_;
  return true;
}

}  // namespace pursuit
