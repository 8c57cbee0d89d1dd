/*
 * Drives a bar whose background, foreground and label are shown and hidden together. Both ways of
 * setting it run the one-time setup first, so either may come before Awake. A caller pushes a
 * value each frame, or starts a timed fill that hides the bar through two chained delays.
 */
#include "game/collect_meter.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"

namespace pursuit {

void CollectMeter::Awake() { Init(); }

void CollectMeter::Init() {
  if (init_) return;
  init_ = true;
  if (Image* f = fg.get()) {
    if (!alternative) {
      f->filled = true;
      f->fillMethod = FillMethod::Horizontal;
      f->fillOrigin = FillOrigin::Start;
      f->fillAmount = 0.f;
    }
  }
  Show(false);
}

void CollectMeter::Show(bool on) {
  shown_ = on;
  if (Image* b = bg.get()) b->SetEnabled(on);
  if (Image* f = fg.get()) f->SetEnabled(on);
  if (Text* t = text.get()) t->SetEnabled(on);
}

float CollectMeter::fill() const {
  const Image* f = fg.get();
  return f ? f->fillAmount : 0.f;
}

void CollectMeter::ManualUpdate(bool on, float x) {
  Init();
  Show(on);
  Image* f = fg.get();
  if (!f) return;
  f->fillAmount = x;
  if (alternative) {
    // A slight tremble keeps the bar alive while it drains.
    const float tremble = 0.0095f * std::sin(static_cast<float>(world().time().realTime()) * 50.f);
    // The lower bound exceeds the tremble's 0.0095 swing, so the width stays positive: at x = 0 it
    // is at least 0.01 - 0.0095 = 0.0005.
    const float width = std::clamp(x, 0.01f, 1.f) + tremble;
    f->gameObject().transform.SetLocalScale({width, animSize.y, animSize.z});
  }
}

void CollectMeter::UpdateMeter(float from, float to) {
  if (alternative) return;
  Init();
  Show(true);
  anim_.Kill();
  Image* f = fg.get();
  if (f) f->fillAmount = from;
  CancelInvoke();
  // A full bar skips the tween and holds: 0.6 s plus AnimDone's 0.2 s keeps it up 0.8 s, against
  // 0.4 s for a partial fill.
  if (to == 1.f) {
    if (f) f->fillAmount = 1.f;
    Invoke("AnimDone", 0.6f, [this] { AnimDone(); });
    return;
  }
  // The tween outlives this call, so each step looks the image up again instead of keeping the raw
  // pointer.
  Ref<Image> ref = f;
  anim_ = Tweens::To(
              [ref] {
                const Image* i = ref.get();
                return i ? i->fillAmount : 0.f;
              },
              [ref](float v) {
                if (Image* i = ref.get()) i->fillAmount = v;
              },
              to, 0.2f)
              .SetEase(Ease::Linear)
              .SetUpdate(TweenUpdate::Physics)
              .SetLink(*this)
              .OnComplete([this] { AnimDone(); });
}

void CollectMeter::AnimDone() {
  Invoke("Hide", 0.2f, [this] { Show(false); });
}

}  // namespace pursuit
