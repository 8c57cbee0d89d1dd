#pragma once
// Appends quads to the frame's draw list, starting a new batch only when the
// image changes. The font atlas is always image 1, and plain quads sample its
// white block, so panels and texts of one canvas usually share one batch.
#include <cstdint>

#include "engine/render/ui_draw_list.h"
#include "engine/ui/ui_geometry.h"

namespace pursuit {

class Font;

class UiDrawWriter {
 public:
  void Begin(UiDrawList& list, const Font& font);
  // Batch image number for `image`; null means plain colour (the atlas's white).
  uint32_t ImageFor(const UiImage* image);
  // A quad given by its top-left and bottom-right corners in local units,
  // mapped to window pixels by `toScreen`.
  void Quad(const Affine2& toScreen, Vec2 topLeft, Vec2 bottomRight, Vec2 uvTopLeft,
            Vec2 uvBottomRight, uint32_t rgba, uint32_t image);
  Vec2 whiteUv() const { return whiteUv_; }

 private:
  UiDrawList* list_ = nullptr;
  Vec2 whiteUv_{0.f};
};

}  // namespace pursuit
