/*
 * Each frame, works out an alpha from the stored effects switch or the sound manager's volume and
 * writes it to the graphic.
 */
#include "audio/button_alpha.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "progress/pref_keys.h"
#include "progress/prefs_x.h"

namespace pursuit {

void ButtonAlpha::Awake() {
  if (!graphic) graphic = GetComponent<Graphic>();
}

float ButtonAlpha::TargetAlpha() const {
  if (vfx) return PrefsX::GetBool(pref::kVideoFX) ? 1.f : kFaint;
  const SoundManager* sound = SoundManager::Instance();
  if (!sound) return -1.f;
  const float factor = sfx ? sound->getSfxVolPercent() : sound->getMusVolPercent();
  // A factor of 0 gives 0.2, 0.5 gives 0.7, and 0.8 or more gives 1.
  return std::clamp(factor + kFaint, kFaint, 1.f);
}

void ButtonAlpha::Update() {
  Graphic* g = graphic.get();
  const float alpha = TargetAlpha();
  if (g && alpha >= 0.f) g->color.a = alpha;
}

void ButtonAlpha::RemapRefs(RefRemap& remap) { remap(graphic); }

}  // namespace pursuit
