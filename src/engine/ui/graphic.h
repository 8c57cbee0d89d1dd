#pragma once
// Something an interface element draws: an image, a panel background or a
// text. Its colour is multiplied by the tint its button gives it (normal,
// highlighted, pressed, disabled). Graphics that are raycast targets catch
// pointers: they block the game's touches and lead clicks to their button.
#include "engine/core/component.h"
#include "engine/render/color.h"
#include "engine/ui/ui_geometry.h"

namespace pursuit {

class UiDrawWriter;
class Font;

class Graphic : public Component {
 public:
  Color color = kWhite;
  bool raycastTarget = true;

  Color tint() const { return tint_; }
  // Draws into `rect` (local units, y up) mapped to window pixels by `toScreen`.
  virtual void Draw(UiDrawWriter& out, const Affine2& toScreen, const UiRect& rect,
                    const Font& defaultFont) = 0;

 protected:
  Color drawColor() const { return color * tint_; }

 private:
  friend class UiSystem;
  Color tint_ = kWhite;
};

}  // namespace pursuit
