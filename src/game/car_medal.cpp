/*
 * Keeps a medal icon in step with the selected car and places it after the car's name. Update()
 * compares the current medal with the one last shown and calls Refresh() on a difference, then
 * recomputes the position from the name's length and font size.
 */
#include "game/car_medal.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "progress/general_manager.h"

namespace pursuit {

// Font size 42 gives a character size of 42 - 2 = 40. Nine characters then give 8 * 0.5 * 40 =
// 160, three to seven give 120, and shorter names 80.
int CarMedal::OffsetFor(int length, float fontSize) {
  const int size = static_cast<int>(fontSize) - static_cast<int>(fontSize * 0.05f);
  if (length > 6)
    return static_cast<int>(static_cast<float>(length - 1) * 0.5f * static_cast<float>(size));
  if (length >= 3) return 3 * size;
  return 2 * size;
}

void CarMedal::Start() { Refresh(); }

void CarMedal::Refresh() {
  if (!image) image = GetComponent<Image>();
  const GeneralManager* general = GeneralManager::Instance();
  shown_ = general ? general->getCurrentCarMedal() : 0;
  Image* img = image.get();
  if (!img) return;
  img->SetEnabled(shown_ > 0);
  // A level beyond the sprite list leaves the previous sprite in place.
  if (shown_ > 0 && shown_ < static_cast<int>(sprites.size()))
    img->SetSprite(sprites[static_cast<size_t>(shown_)]);
}

void CarMedal::Update() {
  // The selection changes with the browse buttons and the unlock showcase.
  const GeneralManager* general = GeneralManager::Instance();
  if ((general ? general->getCurrentCarMedal() : 0) != shown_) Refresh();
  const Text* name = target.get();
  RectTransform* mine = GetComponent<RectTransform>();
  if (!name || !mine) return;
  const RectTransform* theirs = name->GetComponent<RectTransform>();
  if (!theirs) return;
  const GeneralManager* g = GeneralManager::Instance();
  const int length = g ? static_cast<int>(g->getCurrentCarName().size()) : 0;
  charSize = static_cast<int>(name->fontSize) - static_cast<int>(name->fontSize * 0.05f);
  // Copying the name's anchors makes both positions relative to the same point.
  mine->anchorMin = theirs->anchorMin;
  mine->anchorMax = theirs->anchorMax;
  mine->anchoredPosition =
      theirs->anchoredPosition +
      Vec2{static_cast<float>(OffsetFor(length, name->fontSize)) + padding_x, padding_y};
}

void CarMedal::RemapRefs(RefRemap& remap) {
  remap(target);
  remap(image);
}

}  // namespace pursuit
