/*
 * Applies the current orientation to images, rectangles and text in every LateUpdate, so a
 * rotation shows without any event. Without a GeneralManager the layout counts as landscape.
 */
#include "boot/orientation_components.h"

#include <cmath>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "progress/general_manager.h"

namespace pursuit {

namespace {
bool Portrait() {
  const GeneralManager* general = GeneralManager::Instance();
  return general && general->isPortrait();
}
}  // namespace

void PortraitOnly::LateUpdate() {
  if (Image* image = GetComponent<Image>()) image->SetEnabled(Portrait());
}

// Truncation always rounds towards zero: 128x48 becomes 71x26 and a font size of 40 becomes 22.
// Start calls this, so portrait values set beforehand are overwritten; later changes to the
// landscape values need another call.
void PortraitScale::DerivePortrait() {
  portraitSize = {std::trunc(landscapeSize.x / 1.778f), std::trunc(landscapeSize.y / 1.778f)};
  portraitFontSize = std::trunc(landscapeFontSize / 1.778f);
}

void PortraitScale::LateUpdate() {
  const bool portrait = Portrait();
  if (RectTransform* rect = GetComponent<RectTransform>()) {
    rect->sizeDelta = portrait ? portraitSize : landscapeSize;
  }
  if (Text* text = GetComponent<Text>()) {
    text->fontSize = portrait ? portraitFontSize : landscapeFontSize;
  }
}

}  // namespace pursuit
