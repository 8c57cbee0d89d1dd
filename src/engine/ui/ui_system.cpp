#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace pursuit {

UiSystem::UiSystem(World& world, std::shared_ptr<const Font> font)
    : world_(world), font_(font ? std::move(font) : Font::Load()) {
  // Room for a full screen of menus or HUD (a quad a glyph or image), so the
  // list does not grow while texts change in a run.
  constexpr size_t kQuads = 2048;
  drawList_.vertices.reserve(kQuads * 4);
  drawList_.indices.reserve(kQuads * 6);
  drawList_.batches.reserve(64);
  drawList_.images.reserve(16);
  // One held picture or font per element drawn: a full HUD and its notices.
  frameImages_.reserve(256);
  // Canvases made before the system existed could not register; find them.
  world.ForEachObject([&](GameObject& object) {
    for (Canvas* canvas : object.GetComponents<Canvas>()) {
      if (canvas->isActiveAndEnabled()) Register(*canvas);
    }
  });
}

void UiSystem::SetScreenSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    log::Dev("ui: ignoring screen size {}x{}", width, height);
    return;
  }
  screen_ = {static_cast<float>(width), static_cast<float>(height)};
}

void UiSystem::SetOrientation(UiOrientation orientation) {
  if (orientation == orientation_) return;
  orientation_ = orientation;
  // A press on the canvas that just went away can no longer become a click.
  for (Pointer& p : pointers_) p.pressed = nullptr;
}

bool UiSystem::IsShown(const Canvas& canvas) const {
  return canvas.isActiveAndEnabled() && canvas.ShownIn(orientation_) &&
         std::find(canvases_.begin(), canvases_.end(), &canvas) != canvases_.end();
}

void UiSystem::Register(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
    canvases_.push_back(&canvas);
}

void UiSystem::Unregister(Canvas& canvas) { std::erase(canvases_, &canvas); }

void UiSystem::OnSceneUnloaded() {
  for (Pointer& p : pointers_) p.pressed = nullptr;
  selected_ = nullptr;
  inputCaptured = false;
}

Affine2 UiSystem::CanvasMap(const Canvas& canvas) const {
  const float s = canvas.ScaleFactor(screen_);
  return {{s, 0.f}, {0.f, -s}, {0.f, screen_.y}};
}

Vec2 UiSystem::ScreenToCanvas(const Canvas& canvas, Vec2 windowPixel) const {
  Affine2 inverse;
  CanvasMap(canvas).Invert(inverse);
  return inverse.Apply(windowPixel);
}

Vec2 UiSystem::CanvasToScreen(const Canvas& canvas, Vec2 canvasPoint) const {
  return CanvasMap(canvas).Apply(canvasPoint);
}

// --- layout ----------------------------------------------------------------------

void UiSystem::Layout() {
  drawn_.clear();
  pressables_.clear();
  navHandlers_.clear();
  order_.clear();
  for (Canvas* canvas : canvases_) {
    if (canvas->isActiveAndEnabled() && canvas->ShownIn(orientation_)) order_.push_back(canvas);
  }
  // Insertion sort: stable, and unlike std::stable_sort it never allocates.
  for (size_t i = 1; i < order_.size(); ++i) {
    for (size_t j = i; j > 0 && order_[j - 1]->sortOrder > order_[j]->sortOrder; --j)
      std::swap(order_[j - 1], order_[j]);
  }
  for (Canvas* canvas : order_) {
    const UiRect rect{{0.f, 0.f}, canvas->Size(screen_)};
    LayoutObject(canvas->gameObject(), CanvasMap(*canvas), rect, true);
  }
}

void UiSystem::LayoutObject(GameObject& object, const Affine2& parentToScreen,
                            const UiRect& parentRect, bool isRoot) {
  if (!object.activeInHierarchy()) return;
  Affine2 toScreen = parentToScreen;
  UiRect rect = parentRect;
  RectTransform* rt = object.GetComponent<RectTransform>();
  if (rt && !isRoot) {
    Vec2 pivot;
    rt->Resolve(parentRect, pivot, rect);
    const Vec3 scale = object.transform.localScale();
    const float turn = object.transform.localEulerAngles().z;
    toScreen =
        parentToScreen * Affine2::Translate(pivot) * Affine2::ScaleRotate({scale.x, scale.y}, turn);
  }
  if (rt) {
    // Bounding box in window pixels of the four mapped corners.
    const Vec2 corners[4] = {toScreen.Apply(rect.min), toScreen.Apply(rect.max),
                             toScreen.Apply({rect.min.x, rect.max.y}),
                             toScreen.Apply({rect.max.x, rect.min.y})};
    UiRect box{corners[0], corners[0]};
    for (const Vec2& c : corners) box.min = glm::min(box.min, c), box.max = glm::max(box.max, c);
    rt->screenRect_ = box;
    rt->size_ = rect.size();
  }
  for (const auto& component : object.components()) {
    if (!component->enabled()) continue;
    if (auto* g = dynamic_cast<Graphic*>(component.get())) {
      drawn_.push_back({g, toScreen, rect});
    } else if (auto* b = dynamic_cast<Button*>(component.get())) {
      pressables_.push_back({b, toScreen, rect});
    } else if (auto* h = dynamic_cast<NavigationHandler*>(component.get())) {
      navHandlers_.push_back(h);
    }
  }
  for (GameObject* child : object.children()) LayoutObject(*child, toScreen, rect, false);
}

}  // namespace pursuit
