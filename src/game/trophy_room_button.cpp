/*
 * On enable, starts a rocking rotation if a new trophy was found; on disable, stops it.
 */
#include "game/trophy_room_button.h"

#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "progress/trophy_manager.h"

namespace pursuit {

void TrophyRoomButton::OnEnable() {
  const TrophyManager* trophies = TrophyManager::Instance();
  if (!trophies || !trophies->wasNewFound()) return;
  wiggle_.Kill();
  // Real time: the menus run with the game's clock stopped.
  wiggle_ = Tweens::LocalRotate(transform(), {0.f, 0.f, angle}, duration)
                .SetEase(Ease::InSine)
                .SetLoops(loops, LoopType::Yoyo)
                .SetUpdate(TweenUpdate::RealTime)
                .SetLink(*this);
}

void TrophyRoomButton::OnDisable() {
  wiggle_.Kill();
  // Killing the tween can leave the button tilted, so it is set to no rotation, ready for the next
  // wiggle.
  transform().SetLocalRotation(Quat{1.f, 0.f, 0.f, 0.f});
}

}  // namespace pursuit
