// Pointers, focus navigation, Submit and Cancel.
#include <algorithm>
#include <limits>

#include "engine/ui/ui_system.h"

namespace pursuit {

// Reads the list the last Layout left in drawn_, so callers run Layout first. Walking it backwards
// makes the topmost raycast target decide alone, and nothing beneath it is tried.
UiSystem::Hit UiSystem::HitTest(Vec2 windowPixel) const {
  // The last drawn is on top.
  for (auto it = drawn_.rbegin(); it != drawn_.rend(); ++it) {
    if (!it->graphic->raycastTarget) continue;
    Affine2 inverse;
    // The rect is in the element's own units, so the pixel is taken back through the inverse map,
    // which also handles rotated elements. An element scaled to zero has no inverse and is passed
    // over.
    if (!it->toScreen.Invert(inverse) || !it->rect.Contains(inverse.Apply(windowPixel))) continue;
    Hit hit;
    hit.overUi = true;
    // The click goes to the nearest button at or above the graphic; one that is
    // not interactable swallows it.
    Button* button = it->graphic->gameObject().GetComponentInParent<Button>();
    if (button && IsPressable(button)) hit.button = button;
    return hit;
  }
  return {};
}

// Being enabled is not enough: the button must also be in pressables_, which holds what the last
// Layout found on shown canvases.
bool UiSystem::IsPressable(const Button* button) const {
  if (!button || !button->interactable || !button->isActiveAndEnabled()) return false;
  return std::any_of(pressables_.begin(), pressables_.end(),
                     [&](const Pressable& p) { return p.button == button; });
}

// The slot already held by this id wins over a free one, so the scan goes on after finding a free
// slot. Null means the id is unknown and was not to be created, or all slots are taken.
UiSystem::Pointer* UiSystem::FindPointer(int id, bool create) {
  Pointer* free = nullptr;
  for (Pointer& p : pointers_) {
    if (p.used && p.id == id) return &p;
    if (!p.used && !free) free = &p;
  }
  if (!create || !free) return nullptr;
  *free = Pointer{};
  free->id = id;
  free->used = true;
  return free;
}

bool UiSystem::IsOverUi(Vec2 windowPixel) {
  Layout();
  return HitTest(windowPixel).overUi;
}

bool UiSystem::IsPointerOverUi(int id) const {
  for (const Pointer& p : pointers_) {
    // Answers from the press, not the present position: sliding off the interface while held
    // changes nothing.
    if (p.used && p.id == id) return p.down && p.downOverUi;
  }
  return false;
}

bool UiSystem::PointerDown(int id, Vec2 windowPixel) {
  Layout();
  const Hit hit = HitTest(windowPixel);
  // With no slot left the press is not remembered and cannot become a click, yet selection and the
  // answer below still follow the hit.
  if (Pointer* p = FindPointer(id, true)) {
    p->down = true;
    p->downOverUi = hit.overUi;
    p->position = windowPixel;
    p->pressed.Set(hit.button);
  }
  if (hit.button) selected_.Set(hit.button);
  return hit.overUi;
}

bool UiSystem::PointerMove(int id, Vec2 windowPixel) {
  // Only the mouse may gain a slot by moving; a finger has one only from its press.
  if (Pointer* p = FindPointer(id, id == kMousePointer)) p->position = windowPixel;
  Layout();
  return HitTest(windowPixel).overUi;
}

bool UiSystem::PointerUp(int id, Vec2 windowPixel) {
  Layout();
  const Hit hit = HitTest(windowPixel);
  Button* clicked = nullptr;
  if (Pointer* p = FindPointer(id, false)) {
    // The hit comes from a fresh layout, so a button hidden or made not interactable during the
    // press is no longer clicked.
    if (p->down && hit.button && p->pressed.get() == hit.button) clicked = hit.button;
    p->down = false;
    p->pressed = nullptr;
    p->position = windowPixel;
    // The mouse stays to hover; a lifted finger is gone.
    if (id != kMousePointer) p->used = false;
  }
  if (clicked) clicked->Click();  // last: a listener may change the whole interface
  return hit.overUi;
}

void UiSystem::Navigate(NavDirection direction) {
  Layout();
  for (auto it = navHandlers_.rbegin(); it != navHandlers_.rend(); ++it) {
    // A handler may rebuild the interface: ask one at most.
    if ((*it)->onNavigate && (*it)->onNavigate(direction)) return;
  }
  Button* current = selected_.get();
  const auto find = [&](const Button* b) {
    return std::find_if(pressables_.begin(), pressables_.end(),
                        [&](const Pressable& p) { return p.button == b; });
  };
  auto here = find(current);
  if (!current || here == pressables_.end() || !current->navigable) {
    for (const Pressable& p : pressables_) {
      if (p.button->navigable && IsPressable(p.button)) {
        selected_.Set(p.button);
        return;
      }
    }
    return;
  }
  const Ref<Button>* link = nullptr;
  Vec2 dir{0.f};
  switch (direction) {
    // Directions are in window pixels with y down, so up is negative y.
    case NavDirection::Up:
      link = &current->selectOnUp, dir = {0.f, -1.f};
      break;
    case NavDirection::Down:
      link = &current->selectOnDown, dir = {0.f, 1.f};
      break;
    case NavDirection::Left:
      link = &current->selectOnLeft, dir = {-1.f, 0.f};
      break;
    case NavDirection::Right:
      link = &current->selectOnRight, dir = {1.f, 0.f};
      break;
  }
  // An explicit link wins over geometry and is followed even to a button that is not navigable.
  if (Button* linked = link->get(); linked && IsPressable(linked)) {
    selected_.Set(linked);
    return;
  }
  // Otherwise the button most in that direction and nearest: the largest
  // projection over squared distance, between centres in window pixels.
  const Vec2 from = here->toScreen.Apply(here->rect.center());
  Button* best = nullptr;
  float bestScore = 0.f;
  for (const Pressable& p : pressables_) {
    if (p.button == current || !p.button->navigable || !IsPressable(p.button)) continue;
    const Vec2 to = p.toScreen.Apply(p.rect.center()) - from;
    const float along = glm::dot(to, dir);
    const float distance2 = glm::dot(to, to);
    // Drops buttons behind or exactly sideways, and keeps the division below from a zero distance.
    if (along <= 0.f || distance2 <= 0.f) continue;
    // Moving right, a centre at (100, 0) scores 100 / 10000 = 0.01 and one at (100, 100) scores
    // 100 / 20000 = 0.005, so the first wins. On a tie the earlier button stays.
    const float score = along / distance2;
    if (score > bestScore) bestScore = score, best = p.button;
  }
  if (best) selected_.Set(best);
}

bool UiSystem::Submit() {
  Layout();
  EnsureSelection();
  Button* button = selected_.get();
  if (!button || !button->navigable || !IsPressable(button)) return false;
  return button->Click();
}

bool UiSystem::Cancel() {
  // Only the pressed button is forgotten, even without listeners; the pointer still counts as down
  // until its release.
  for (Pointer& p : pointers_) p.pressed = nullptr;
  if (onCancel.empty()) return false;
  for (size_t i = 0; i < onCancel.size(); ++i) {
    // A copy, with the size read again each round, because a listener may change onCancel while it
    // runs.
    std::function<void()> listener = onCancel[i];
    if (listener) listener();
  }
  return true;
}

}  // namespace pursuit
