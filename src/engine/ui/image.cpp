/*
 * Draws at most one quad. A part fill cuts the rectangle and its UVs by the same fraction, so the
 * picture is cropped instead of squashed.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/ui/ui_draw_writer.h"

namespace pursuit {

void Image::Draw(UiDrawWriter& out, const Affine2& toScreen, const UiRect& rect, const Font&) {
  const Color c = drawColor();
  if (c.a <= 0.f) return;
  UiRect r = rect;
  Vec2 uv0 = sprite.uvMin, uv1 = sprite.uvMax;  // uv0 at the top left, v grows downwards
  if (filled) {
    const float f = std::clamp(fillAmount, 0.f, 1.f);
    if (f <= 0.f) return;
    if (fillMethod == FillMethod::Horizontal) {
      const float w = r.size().x * f, du = (uv1.x - uv0.x) * f;
      if (fillOrigin == FillOrigin::Start) {
        r.max.x = r.min.x + w, uv1.x = uv0.x + du;
      } else {
        r.min.x = r.max.x - w, uv0.x = uv1.x - du;
      }
    } else {
      const float h = r.size().y * f, dv = (uv1.y - uv0.y) * f;
      if (fillOrigin == FillOrigin::Start) {
        // v grows downwards but y grows upwards, so keeping the bottom part moves uv0.y: at f =
        // 0.25 with v from 0 to 1, the quad samples v 0.75 to 1.
        r.max.y = r.min.y + h, uv0.y = uv1.y - dv;
      } else {
        r.min.y = r.max.y - h, uv1.y = uv0.y + dv;
      }
    }
  }
  // Replaces whatever the fill did to the UVs, so a plain colour samples one white point at every
  // corner.
  if (!sprite.image) uv0 = uv1 = out.whiteUv();
  out.Quad(toScreen, {r.min.x, r.max.y}, {r.max.x, r.min.y}, uv0, uv1, c.ToRgba8(),
           out.ImageFor(sprite.image.get()));
}

}  // namespace pursuit
