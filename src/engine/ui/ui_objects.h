#pragma once
// Shorthands for building interfaces in code: a canvas root and elements
// under it, each with its RectTransform.
#include <string>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace pursuit {

inline Canvas& CreateCanvas(World& world, std::string name, CanvasOrientation orientation,
                            Vec2 referenceResolution) {
  GameObject& root = world.CreateObject(std::move(name));
  root.AddComponent<RectTransform>();
  Canvas& canvas = root.AddComponent<Canvas>();
  canvas.orientation = orientation;
  canvas.referenceResolution = referenceResolution;
  return canvas;
}

// An element under `parent`; place it through the returned RectTransform.
inline RectTransform& CreateUiObject(World& world, std::string name, GameObject& parent) {
  return world.CreateObject(std::move(name), &parent).AddComponent<RectTransform>();
}

}  // namespace pursuit
