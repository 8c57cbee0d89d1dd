/*
 * Picks one of two scales, worked out once in Awake, each frame, so a change of orientation takes
 * effect while running.
 */
#include "vehicles/busted_scale.h"

#include "engine/core/world.h"
#include "progress/general_manager.h"

namespace pursuit {

GameObject& BustedScale::Banner() const {
  GameObject* banner = myTransform.get();
  return banner ? *banner : gameObject();
}

void BustedScale::Awake() {
  origScale = Banner().transform.localScale();
  const GeneralManager* general = GeneralManager::Instance();
  if (general && general->isNarrowScreen()) origScale *= narrowScale;
  // Built from the already narrowed x: a designed 1 on a narrow screen gives 0.75 * 1.778 = 1.33
  // on all axes.
  altScale = Vec3(origScale.x * landscapeScale);
}

void BustedScale::Update() {
  const GeneralManager* general = GeneralManager::Instance();
  if (!general) return;
  const Vec3 want = general->portraitMode ? origScale : altScale;
  GameObject& banner = Banner();
  if (banner.transform.localScale() != want) banner.transform.SetLocalScale(want);
}

}  // namespace pursuit
