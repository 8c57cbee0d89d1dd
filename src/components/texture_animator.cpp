/*
 * Update advances through the textures on a game-time timer and sets the swaying offset every
 * frame.
 */
#include "components/texture_animator.h"

#include <cmath>

#include "engine/core/world.h"

namespace pursuit {

void TextureAnimator::Update() {
  const double now = world().time().time();
  if (now >= nextFlicker_ && !m_Textures.empty()) {
    // The index moves before it is read, so with several entries the first one picked is entry 1.
    index_ = (index_ + 1) % m_Textures.size();
    // An empty entry keeps what was showing.
    if (m_Textures[index_]) current_ = m_Textures[index_];
    // Counted from now and not from the missed due time, so a long frame causes no burst of
    // catch-up steps.
    nextFlicker_ = now + flickerRate;
  }
  Renderer* r = m_Renderer.get();
  if (!r) return;
  Material& m = r->material();
  if (current_ && m.mainTexture != current_) m.mainTexture = current_;
  // Half a sine keeps the offset between -0.5 and 0.5.
  const float sway = std::sin(static_cast<float>(now) * translationSpeed) * 0.5f;
  m.mainTextureOffset = {animateXTranslation ? sway : 0.f, animateYTranslation ? sway : 0.f};
}

}  // namespace pursuit
