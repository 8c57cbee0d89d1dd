// The focus frame, the default selection and the layout queries of the tests.
#include <algorithm>

#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace pursuit {

namespace {
bool Navigable(const Button* b) { return b && b->navigable; }
}  // namespace

// Keeps the current selection while it can still be used, then prefers a button marked focusFirst,
// then takes the first usable one. It reads the list of pressables, so it must follow the layout,
// and it comes before the tints so that a new selection is highlighted in the same frame.
void UiSystem::EnsureSelection() {
  if (!autoSelect) return;
  Button* current = selected_.get();
  if (current && Navigable(current) && IsPressable(current)) return;
  for (const Pressable& p : pressables_) {
    if (p.button->focusFirst && Navigable(p.button) && IsPressable(p.button)) {
      selected_.Set(p.button);
      return;
    }
  }
  for (const Pressable& p : pressables_) {
    if (Navigable(p.button) && IsPressable(p.button)) {
      selected_.Set(p.button);
      return;
    }
  }
  selected_ = nullptr;  // nothing to focus on this screen (a run)
}

// Runs after the graphics are written, so the frame lies over them. The selected button must be
// among the pressables, since its rectangle and transform are taken from there.
void UiSystem::DrawFocusFrame() {
  if (!showFocus) return;
  const Button* current = selected_.get();
  const auto it = std::find_if(pressables_.begin(), pressables_.end(),
                               [&](const Pressable& p) { return p.button == current; });
  if (it == pressables_.end() || !Navigable(current) || !IsPressable(current)) return;
  // The frame goes just outside the button, in window pixels.
  const Vec2 a = it->toScreen.Apply(it->rect.min), b = it->toScreen.Apply(it->rect.max);
  // The transform can flip y, so min and max sort the corners again. A button from x 100 to 200
  // with a focusWidth of 4 gets a frame from 96 to 204.
  const Vec2 lo = glm::min(a, b) - Vec2{focusWidth}, hi = glm::max(a, b) + Vec2{focusWidth};
  const float w = focusWidth;
  const Affine2 identity;
  const uint32_t rgba = focusColor.ToRgba8();
  const Vec2 uv = writer_.whiteUv();
  const uint32_t image = writer_.ImageFor(nullptr);
  writer_.Quad(identity, lo, {hi.x, lo.y + w}, uv, uv, rgba, image);  // top
  writer_.Quad(identity, {lo.x, hi.y - w}, hi, uv, uv, rgba, image);  // bottom
  // The side bars stop short of the top and bottom ones, so a translucent colour isn't blended
  // twice at the corners.
  writer_.Quad(identity, {lo.x, lo.y + w}, {lo.x + w, hi.y - w}, uv, uv, rgba, image);
  writer_.Quad(identity, {hi.x - w, lo.y + w}, {hi.x, hi.y - w}, uv, uv, rgba, image);
}

void UiSystem::Hover(Vec2 windowPixel) {
  // Ignored while the mouse is held down, so hovering can't move a press in progress.
  if (Pointer* p = FindPointer(kMousePointer, true); p && !p->down) p->position = windowPixel;
}

std::vector<Button*> UiSystem::shownButtons() const {
  std::vector<Button*> out;
  for (const Pressable& p : pressables_) out.push_back(p.button);
  return out;
}

std::vector<Text*> UiSystem::shownTexts() const {
  std::vector<Text*> out;
  for (const Drawn& d : drawn_) {
    if (auto* t = dynamic_cast<Text*>(d.graphic)) out.push_back(t);
  }
  return out;
}

// Bounds the glyph rectangles in window pixels, without the outline. Empty when the text isn't in
// the drawn list or has no visible glyph. Text changed since its last layout is laid out again
// here.
std::optional<UiRect> UiSystem::InkRectOf(Text& text) const {
  const auto it = std::find_if(drawn_.begin(), drawn_.end(),
                               [&](const Drawn& d) { return d.graphic == &text; });
  if (it == drawn_.end()) return std::nullopt;
  const TextLayout& layout = text.Layout(*font_, it->rect.size());
  const Vec2 topLeft{it->rect.min.x, it->rect.max.y};
  std::optional<UiRect> ink;
  for (const PlacedGlyph& g : layout.glyphs()) {
    // Glyph y runs down from the top-left corner while local y runs up, hence the minus sign, as
    // in Text::Draw.
    const Vec2 a = it->toScreen.Apply(topLeft + Vec2{g.min.x, -g.min.y});
    const Vec2 b = it->toScreen.Apply(topLeft + Vec2{g.max.x, -g.max.y});
    const UiRect r{glm::min(a, b), glm::max(a, b)};
    if (!ink) {
      ink = r;
    } else {
      ink->min = glm::min(ink->min, r.min), ink->max = glm::max(ink->max, r.max);
    }
  }
  return ink;
}

}  // namespace pursuit
