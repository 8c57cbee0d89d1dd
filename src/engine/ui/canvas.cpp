#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace pursuit {

float Canvas::ScaleFactor(Vec2 screen) const {
  if (screen.x <= 0.f || screen.y <= 0.f || referenceResolution.x <= 0.f ||
      referenceResolution.y <= 0.f)
    return 1.f;
  // Blending in log space makes a screen twice as wide and half as tall come
  // out at scale 1 with match 0.5.
  const float logW = std::log2(screen.x / referenceResolution.x);
  const float logH = std::log2(screen.y / referenceResolution.y);
  return std::exp2(Lerp(logW, logH, std::clamp(matchWidthOrHeight, 0.f, 1.f)));
}

bool Canvas::ShownIn(UiOrientation current) const {
  switch (orientation) {
    case CanvasOrientation::Any: return true;
    case CanvasOrientation::Landscape: return current == UiOrientation::Landscape;
    case CanvasOrientation::Portrait: return current == UiOrientation::Portrait;
  }
  return false;
}

void Canvas::OnEnable() {
  if (UiSystem* ui = world().system<UiSystem>()) ui->Register(*this);
}

void Canvas::OnDisable() {
  if (UiSystem* ui = world().system<UiSystem>()) ui->Unregister(*this);
}

}  // namespace pursuit
