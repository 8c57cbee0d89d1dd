// The frame's draw list: button tints, then every graphic of the shown
// canvases in hierarchy order.
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace pursuit {

void UiSystem::ApplyTints() {
  for (const Drawn& d : drawn_) d.graphic->tint_ = kWhite;
  const Pointer* mouse = nullptr;
  for (const Pointer& p : pointers_) {
    if (p.used && p.id == kMousePointer) mouse = &p;
  }
  const Button* hovered = mouse && !mouse->down ? HitTest(mouse->position).button : nullptr;
  // What each held pointer is over now: a press shows only while it stays on its button.
  const Button* under[kMaxPointers] = {};
  for (int i = 0; i < kMaxPointers; ++i) {
    const Pointer& ptr = pointers_[i];
    if (ptr.used && ptr.down && ptr.pressed) under[i] = HitTest(ptr.position).button;
  }
  for (const Pressable& p : pressables_) {
    Graphic* target = p.button->target();
    if (!target) continue;
    Color tint = p.button->colors.normal;
    if (!p.button->interactable) {
      tint = p.button->colors.disabled;
    } else {
      bool pressed = false;
      for (int i = 0; i < kMaxPointers; ++i) {
        if (under[i] == p.button && pointers_[i].pressed.get() == p.button) pressed = true;
      }
      if (pressed) {
        tint = p.button->colors.pressed;
      } else if (p.button == hovered || p.button == selected_.get()) {
        tint = p.button->colors.highlighted;
      }
    }
    target->tint_ = tint;
  }
}

const UiDrawList& UiSystem::Build() {
  Layout();
  EnsureSelection();
  ApplyTints();
  frameImages_.clear();
  // At most one hold per drawn graphic: room as the layout's list has, so a
  // panel shown for the first time mid-run (a powerup's guide) takes none.
  if (frameImages_.capacity() < drawn_.capacity() + 1) frameImages_.reserve(drawn_.capacity() + 1);
  writer_.Begin(drawList_, *font_);
  frameImages_.emplace_back(font_, &font_->atlas());
  for (const Drawn& d : drawn_) {
    d.graphic->Draw(writer_, d.toScreen, d.rect, *font_);
    // Hold on to pictures and fonts the list points at, in case their element
    // is destroyed before the renderer draws this list.
    if (auto* image = dynamic_cast<Image*>(d.graphic); image && image->sprite.image) {
      frameImages_.emplace_back(image->sprite.image);
    } else if (auto* text = dynamic_cast<Text*>(d.graphic); text && text->font) {
      frameImages_.emplace_back(text->font, &text->font->atlas());
    }
  }
  DrawFocusFrame();
  return drawList_;
}

}  // namespace pursuit
