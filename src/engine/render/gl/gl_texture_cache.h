#pragma once
// GPU copies of textures and UI images, uploaded again when their version
// changes and freed when not used for a while. Unit 0 is the only unit used.
#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

#include "engine/render/texture.h"
#include "engine/render/ui_draw_list.h"

namespace pursuit::gl {

class TextureCache {
 public:
  static constexpr uint64_t kKeepFrames = 300;

  TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;
  ~TextureCache();

  GLuint white() const { return white_; }
  GLuint Get(const Texture& texture, uint64_t frame);
  // UI images are known by address; a new image must not reuse a freed one's
  // address with the same version.
  GLuint Get(const UiImage& image, uint64_t frame);
  void Sweep(uint64_t frame);

 private:
  struct Entry {
    GLuint tex = 0;
    uint32_t version = 0;
    int width = 0, height = 0;
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Repeat;
    uint64_t lastUsed = 0;
  };
  static void Upload(Entry& e, int w, int h, const uint8_t* rgba, FilterMode f, WrapMode wrap);
  std::unordered_map<uint64_t, Entry> textures_;
  std::unordered_map<const UiImage*, Entry> images_;
  GLuint white_ = 0;
};

}  // namespace pursuit::gl
