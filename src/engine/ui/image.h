#pragma once
// A rectangle of colour or of a picture, optionally filled only part way (the
// powerup bar, the round meter). Sprites share their pixels: swapping one is a
// pointer copy, and the pixels live as long as any image shows them.
#include <memory>

#include "engine/render/ui_draw_list.h"
#include "engine/ui/graphic.h"

namespace pursuit {

struct UiSprite {
  std::shared_ptr<UiImage> image;  // null: plain colour
  Vec2 uvMin{0.f, 0.f};            // top left of the picture in the image
  Vec2 uvMax{1.f, 1.f};
};

enum class FillMethod { Horizontal, Vertical };
enum class FillOrigin { Start, End };  // Start: left or bottom; End: right or top

class Image : public Cloneable<Image, Graphic> {
 public:
  UiSprite sprite;
  bool filled = false;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Start;
  float fillAmount = 1.f;  // 0..1, used when `filled`

  void SetSprite(UiSprite s) { sprite = std::move(s); }
  void Draw(UiDrawWriter& out, const Affine2& toScreen, const UiRect& rect,
            const Font& defaultFont) override;
};

// A panel of a canvas: a group of elements with an optional background. Unlike
// an image it lets pointers through unless raycastTarget is set.
class Panel : public Cloneable<Panel, Image> {
 public:
  Panel() {
    raycastTarget = false;
    color = kClear;
  }
};

}  // namespace pursuit
