#pragma once
// The root of an interface: a landscape layout, a portrait layout, or one for
// both. Its units are scaled with the screen: the reference resolution fills a
// screen of that size, and on other screens the scale blends between fitting
// the width (match 0) and the height (match 1), as a phone turned on its side
// needs. Only canvases for the current orientation are laid out, drawn and
// touched.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace pursuit {

enum class UiOrientation { Landscape, Portrait };
enum class CanvasOrientation { Any, Landscape, Portrait };

class Canvas : public Cloneable<Canvas> {
 public:
  CanvasOrientation orientation = CanvasOrientation::Any;
  Vec2 referenceResolution{1280.f, 720.f};
  float matchWidthOrHeight = 0.5f;
  int sortOrder = 0;  // higher draws on top and is touched first

  // Window pixels per canvas unit, and the canvas size in units, on this screen.
  float ScaleFactor(Vec2 screen) const;
  Vec2 Size(Vec2 screen) const { return screen / ScaleFactor(screen); }
  bool ShownIn(UiOrientation current) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace pursuit
