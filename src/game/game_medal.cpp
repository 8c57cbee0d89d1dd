/*
 * On each enable the run's clock is turned into a medal level, which either hides the image or
 * picks its sprite and starts a looping scale tween.
 */
#include "game/game_medal.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "game/game_manager.h"
#include "progress/general_manager.h"

namespace pursuit {

void GameMedal::OnEnable() {
  const GameManager* gm = GameManager::Instance();
  if (!gm) return;
  if (!image) image = GetComponent<Image>();
  Image* img = image.get();
  const GeneralManager* general = GeneralManager::Instance();
  shown_ = general ? general->getCurrentGameMedal(gm->run().myTime) : 0;
  if (shown_ < 1) {
    if (img) img->SetEnabled(false);
    return;
  }
  if (img) {
    img->SetEnabled(true);
    if (shown_ < static_cast<int>(sprites.size())) img->SetSprite(sprites[shown_]);
  }
  // The tween takes only a target, so the old one is stopped and the scale put back to 1 first; a
  // re-enable in mid-bounce would otherwise start swollen.
  myTween.Kill();
  transform().SetLocalScale(Vec3(1.f));
  myTween = Tweens::Scale(transform(), skaalaus, duration)
                .SetEase(myEase)
                .SetLoops(loopCount, myLoop)
                .SetUpdate(TweenUpdate::RealTime);
}

}  // namespace pursuit
