#pragma once
// What the user-interface layer hands the renderer each frame: textured,
// coloured triangles in window pixels (origin top left, y down), drawn after the
// 3D scene in the order given. Texture 0 is plain white; the others are images
// the UI layer owns (the font atlas first), uploaded again when `version` changes.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace pursuit {

struct UiVertex {
  Vec2 position;
  Vec2 uv;
  uint32_t rgba;  // 0xAABBGGRR, as bytes R, G, B, A in memory
};

struct UiImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes
  uint32_t version = 0;       // bumped on every change of the pixels
};

struct UiBatch {
  uint32_t image = 0;  // index into UiDrawList::images + 1; 0 = white
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  // Scissor rectangle in window pixels; w <= 0 means none.
  int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
};

struct UiDrawList {
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<UiBatch> batches;
  std::vector<const UiImage*> images;
  void Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
    images.clear();
  }
};

}  // namespace pursuit
