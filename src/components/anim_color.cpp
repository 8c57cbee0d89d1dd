/*
 * Sets a renderer's material to the start colour and runs an endless tween from there to the
 * target colour. The tween is linked to this component, and without a renderer none is made.
 */
#include "components/anim_color.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"
#include "engine/tween/tweens.h"

namespace pursuit {

void AnimColor::Start() {
  Renderer* rend = GetComponent<Renderer>();
  if (!rend) {
    log::Dev("Missing renderer in {}", gameObject().name);
    return;
  }
  rend->material().color = startColor;
  // The callbacks hold a Ref instead of a raw pointer, so each call can check that the renderer
  // still exists.
  Ref<Renderer> ref = rend;
  myTween = Tweens::To(
                [ref] {
                  Renderer* r = ref.get();
                  return r ? r->material().color.vec() : Vec4(0.f);
                },
                [ref](Vec4 v) {
                  if (Renderer* r = ref.get()) r->material().color = Color::FromVec(v);
                },
                toColor.vec(), duration)
                .SetEase(myEase)
                .SetLoops(-1, myLoop)
                .SetLink(*this);
}

}  // namespace pursuit
