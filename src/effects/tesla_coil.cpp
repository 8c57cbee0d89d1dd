/*
 * Draws flickering lightning from a start point to a target. LightningBolt holds the offsets and
 * lays the line; its DrawOffsets has to run before Draw for the bolt to have any jitter. In
 * TeslaCoil a repeating timer picks the target and opens a window of `duration` seconds, and
 * Update redraws the bolt until the window closes, then deals the damage. TeslaCoilSingle uses the
 * same kind of window, but it is opened by a call to Strike and the coil does no damage itself.
 */
#include "effects/tesla_coil.h"

#include "audio/sound_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/line_renderer.h"
#include "game/game_manager.h"
#include "progress/my_utils.h"
#include "vehicles/my_collision.h"

namespace pursuit {

namespace {
// The car, or its marker while it is exchanged; else where the object is.
Vec3 CarOrObject(const Transform& own) {
  const GameManager* gm = GameManager::Instance();
  const GameObject* car = gm ? gm->getPlayerTransform(true) : nullptr;
  return car ? car->transform.position() : own.position();
}

void Zap() {
  if (SoundManager* sound = SoundManager::Instance()) sound->Zap();
}
}  // namespace

// --- the bolt ---------------------------------------------------------------------------

void LightningBolt::DrawOffsets(Random& random) {
  randomPos.resize(static_cast<size_t>(randomPosCount));
  for (Vec3& p : randomPos) {
    p = random.InsideUnitSphere() * maxAmplitude;
    // Flattened, so the jitter moves points sideways only and the bolt keeps an even slope.
    p.y = 0.f;
  }
  posIndex = 0;
}

void LightningBolt::Draw(LineRenderer& line, Vec3 a, Vec3 b, Random& random, double now) {
  // The order is reshuffled only every `freq` seconds, but posIndex runs on between calls, so the
  // points shift on other frames too: with 9 points, 7 of them inner, the second draw starts at
  // offset 7.
  if (now >= updateLightningAt) {
    updateLightningAt = now + freq;
    MyUtils::Shuffled(randomPos, random);
  }
  if (line.positionCount() != count) line.SetPositionCount(count);
  line.SetPosition(0, a + kVecUp);
  for (int i = 1; i < count - 1; ++i) {
    Vec3 jitter{0.f};
    if (!randomPos.empty()) {
      jitter = randomPos[posIndex % randomPos.size()];
      ++posIndex;
    }
    const float t = static_cast<float>(i) / static_cast<float>(count);
    line.SetPosition(i, a + (b - a) * t + jitter);
  }
  line.SetPosition(count - 1, b);
}

// --- the electro powerup's coil ---------------------------------------------------------------

Vec3 TeslaCoil::Start() const {
  return alwaysFromPlayer ? CarOrObject(transform()) : transform().position();
}

void TeslaCoil::OnEnable() {
  current = 0;
  hitPending = false;
  a = Start();
  LineRenderer* line = lineRenderer.get();
  if (!line) {
    log::Dev("lineRenderer missing");
    Remove();
    return;
  }
  line->useWorldSpace = true;
  line->SetEnabled(false);
  line->SetPositionCount(bolt.count);  // the bolt's points, laid now rather than mid-strike
  bolt.DrawOffsets(world().random());
  InvokeRepeating("Targeting", kFirstStrike, kStrikeRate, [this] { Targeting(); });
}

// OnEnable starts the timer anew, so one left running here would strike while the coil is off.
void TeslaCoil::OnDisable() { CancelInvoke("Targeting"); }

void TeslaCoil::Remove() {
  CancelInvoke();
  if (!gameObject().destroyPending()) world().Destroy(&gameObject());
}

void TeslaCoil::Targeting() {
  const GameManager* gm = GameManager::Instance();
  // `current` counts the strikes already made, so a strikeCount of 4 lets 0 to 4 through, five
  // strikes, and the next call removes the coil.
  if (current > strikeCount || !gm || gm->isGameOver()) {
    Remove();
    return;
  }
  // With nobody to strike the strike waits for the next round of the timer.
  GameObject* target = gm->getEnemyTarget();
  if (!target) return;
  ++current;
  Zap();
  tgt = target;
  a = Start();
  b = target->transform.position();
  endsAt = world().time().time() + duration;
  // Only marks the damage as due; Update deals it once the bolt has been seen.
  hitPending = true;
  if (LineRenderer* line = lineRenderer.get()) line->SetEnabled(true);
}

void TeslaCoil::Update() {
  LineRenderer* line = lineRenderer.get();
  // The line's enabled state doubles as the sign that a bolt is showing. As 0.25 s is shorter than
  // the 0.75 s between strikes, a bolt normally ends before Targeting replaces its target.
  if (!line || !line->enabled()) return;
  const double now = world().time().time();
  GameObject* target = tgt.get();
  if (now >= endsAt) {
    line->SetEnabled(false);
    // A target switched off before the bolt lands takes nothing.
    if (hitPending && target && target->activeInHierarchy()) {
      if (MyCollision* damage = target->GetComponent<MyCollision>()) damage->DroneShot();
    }
    hitPending = false;
    return;
  }
  a = Start();
  // The end follows a moving target, and stays at its last position if the target is switched off.
  if (target && target->activeInHierarchy()) b = target->transform.position();
  bolt.Draw(*line, a, b, world().random(), now);
}

void TeslaCoil::RemapRefs(RefRemap& remap) {
  remap(lineRenderer);
  remap(tgt);
}

// --- a single strike ---------------------------------------------------------------------------

Vec3 TeslaCoilSingle::Start() const {
  return alwaysFromPlayer ? CarOrObject(transform()) : transform().position();
}

void TeslaCoilSingle::Awake() {
  bolt.DrawOffsets(world().random());
  if (LineRenderer* line = lineRenderer.get()) {
    line->useWorldSpace = true;
    line->SetEnabled(false);
    line->SetPositionCount(bolt.count);  // the bolt's points, laid now rather than mid-strike
  }
}

// A call during a bolt moves its end point and restarts the window; bolts are not queued.
void TeslaCoilSingle::Strike(Vec3 end) {
  b = end;
  endsAt = world().time().time() + duration;
  showing_ = true;
  Zap();
  if (LineRenderer* line = lineRenderer.get()) line->SetEnabled(true);
}

void TeslaCoilSingle::Update() {
  LineRenderer* line = lineRenderer.get();
  if (!showing_ || !line) return;
  const double now = world().time().time();
  if (now >= endsAt) {
    showing_ = false;
    line->SetEnabled(false);
    return;
  }
  // The start is read again each frame, so the bolt stays attached to a moving car while its end
  // stays fixed.
  bolt.Draw(*line, Start(), b, world().random(), now);
}

void TeslaCoilSingle::RemapRefs(RefRemap& remap) { remap(lineRenderer); }

}  // namespace pursuit
