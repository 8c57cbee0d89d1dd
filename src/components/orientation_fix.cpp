/*
 * Four small components set a RectTransform from the orientation that PortraitNow reports.
 * LogoScale and the two image components write it every frame, while SpacingFix writes only in
 * Awake and when the orientation changes. LogoScale and SpacingFix take the placed size or
 * position as their base in Awake.
 */
#include "components/orientation_fix.h"

#include <cmath>

#include "engine/core/world.h"
#include "progress/general_manager.h"

namespace pursuit {

bool PortraitNow() {
  const GeneralManager* g = GeneralManager::Instance();
  return g && g->isPortrait();
}

void LogoScale::Awake() {
  if (!me) me = GetComponent<RectTransform>();
  if (RectTransform* r = me.get()) {
    origScale = r->sizeDelta;
    // Cut to whole units: a side of 300 gives 533.4 and becomes 533.
    altScale = {std::trunc(origScale.x * kLandscapeFactor),
                std::trunc(origScale.y * kLandscapeFactor)};
  }
}

void LogoScale::Update() {
  if (RectTransform* r = me.get()) r->sizeDelta = PortraitNow() ? origScale : altScale;
}

void ImagePosFixPortrait::Update() {
  if (auto* r = GetComponent<RectTransform>())
    r->anchoredPosition = PortraitNow() ? posPortrait : posLandscape;
}

void ImageScaleFix::Update() {
  if (auto* r = GetComponent<RectTransform>()) r->sizeDelta = PortraitNow() ? portrait : landscape;
}

Vec2 SpacingFix::PositionFor(bool portrait) const {
  // Neither flag set means the same as both set: the shift applies in either orientation.
  const bool neither = !portraitOnly && !landscapeOnly;
  const bool shift = neither || (portrait ? portraitOnly : landscapeOnly);
  return shift ? origPos + Vec2{horizontal, vertical} : origPos;
}

void SpacingFix::Awake() {
  const GeneralManager* g = GeneralManager::Instance();
  if (!g || !g->isNarrowScreen()) {
    world().Destroy(this);
    return;
  }
  if (!myRect) myRect = GetComponent<RectTransform>();
  // Must be read before the first Apply moves the element. PositionFor starts from this base each
  // time, so repeated turns of the screen do not add up.
  if (RectTransform* r = myRect.get()) origPos = r->anchoredPosition;
  lastPortrait_ = PortraitNow();
  // Needed here because Update acts only on a change from lastPortrait_.
  Apply(lastPortrait_);
}

void SpacingFix::Update() {
  const bool portrait = PortraitNow();
  if (portrait == lastPortrait_) return;
  lastPortrait_ = portrait;
  Apply(portrait);
}

void SpacingFix::Apply(bool portrait) {
  if (RectTransform* r = myRect.get()) r->anchoredPosition = PositionFor(portrait);
}

}  // namespace pursuit
