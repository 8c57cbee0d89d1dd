#pragma once
// RGBA pixels in memory, row 0 at the bottom (texture coordinate v = 0). Game code
// writes pixels (the car paint) and calls Apply(); the renderer uploads the texture
// again whenever its version changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/color.h"

namespace pursuit {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

class Texture {
 public:
  static constexpr int kMaxSize = 4096;

  // Sizes outside 1..kMaxSize are refused with a log line and give a 1x1 texture.
  Texture(int width, int height, Color fill = kWhite);
  // A copy is a new texture with its own id and the same pixels and settings.
  Texture(const Texture& other);
  Texture& operator=(const Texture&) = delete;

  std::string name = "Texture";
  FilterMode filterMode = FilterMode::Bilinear;
  WrapMode wrapMode = WrapMode::Repeat;

  int width() const { return width_; }
  int height() const { return height_; }
  // Writes outside the texture are ignored.
  void SetPixel(int x, int y, Color c);
  // Reads outside the texture follow the wrap mode.
  Color GetPixel(int x, int y) const;
  void Fill(Color c);
  // Copies every pixel of `source` when both have the same size; false otherwise.
  bool CopyPixels(const Texture& source);
  // Marks the pixels as changed so that the renderer uploads them.
  void Apply() { ++version_; }

  const std::vector<uint8_t>& pixels() const { return pixels_; }
  uint64_t id() const { return id_; }
  uint32_t version() const { return version_; }

 private:
  int width_ = 1;
  int height_ = 1;
  std::vector<uint8_t> pixels_;
  uint64_t id_;
  uint32_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace pursuit
