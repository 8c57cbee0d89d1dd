/*
 * Looks up the GL texture for a texture id or a UI image's address, uploading through one shared
 * routine when the stored state no longer matches. Both lookups stamp the entry with the caller's
 * frame number, and the sweep frees entries by that stamp. A GL context must be current from
 * construction to destruction.
 */
#include "engine/render/gl/gl_texture_cache.h"

namespace pursuit::gl {

TextureCache::TextureCache() {
  const uint8_t white[4] = {255, 255, 255, 255};
  Entry e;
  Upload(e, 1, 1, white, FilterMode::Point, WrapMode::Repeat);
  // Entry does not free its GL name when it goes out of scope, so white_ takes the name over and
  // the destructor deletes it.
  white_ = e.tex;
}

TextureCache::~TextureCache() {
  for (auto& [id, e] : textures_) glDeleteTextures(1, &e.tex);
  for (auto& [p, e] : images_) glDeleteTextures(1, &e.tex);
  glDeleteTextures(1, &white_);
}

void TextureCache::Upload(Entry& e, int w, int h, const uint8_t* rgba, FilterMode f,
                          WrapMode wrap) {
  if (!e.tex) glGenTextures(1, &e.tex);
  glBindTexture(GL_TEXTURE_2D, e.tex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Same size: the storage is overwritten in place. A new entry is 0 x 0, so its first real image
  // takes the other path and gets storage.
  if (w == e.width && h == e.height) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  }
  const GLint filter = f == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  const GLint wrapping = wrap == WrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapping);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapping);
  e.width = w;
  e.height = h;
  e.filter = f;
  e.wrap = wrap;
}

GLuint TextureCache::Get(const Texture& t, uint64_t frame) {
  auto [it, fresh] = textures_.try_emplace(t.id());
  Entry& e = it->second;
  // Filter and wrap are set inside Upload, so changing either also sends the pixels again.
  if (fresh || e.version != t.version() || e.filter != t.filterMode || e.wrap != t.wrapMode) {
    Upload(e, t.width(), t.height(), t.pixels().data(), t.filterMode, t.wrapMode);
    e.version = t.version();
  }
  e.lastUsed = frame;
  return e.tex;
}

GLuint TextureCache::Get(const UiImage& image, uint64_t frame) {
  // An image whose pixels do not match its size would be read past its end.
  if (image.width < 1 || image.height < 1 ||
      image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) {
    return white_;
  }
  auto [it, fresh] = images_.try_emplace(&image);
  Entry& e = it->second;
  if (fresh || e.version != image.version || e.width != image.width || e.height != image.height) {
    Upload(e, image.width, image.height, image.rgba.data(), FilterMode::Bilinear, WrapMode::Clamp);
    e.version = image.version;
  }
  e.lastUsed = frame;
  return e.tex;
}

void TextureCache::Sweep(uint64_t frame) {
  auto sweep = [frame](auto& map) {
    for (auto it = map.begin(); it != map.end();) {
      // An entry last used in frame 100 survives the sweep of frame 400 and goes in frame 401. The
      // subtraction is unsigned, so frame must not run behind lastUsed.
      if (frame - it->second.lastUsed > kKeepFrames) {
        glDeleteTextures(1, &it->second.tex);
        it = map.erase(it);
      } else {
        ++it;
      }
    }
  };
  sweep(textures_);
  sweep(images_);
}

}  // namespace pursuit::gl
