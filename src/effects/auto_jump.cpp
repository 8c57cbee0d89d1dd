/*
 * Runs a hop as two tweens in a row: one drives the height, the next squashes the car once it is
 * down. Update watches for obstacles and starts the hop, FixedUpdate carries the tweened height to
 * the rigidbody, and Landed starts the squash. `jumpingBusy` spans both tweens, so a new hop can't
 * begin before the squash has ended. Remove is the early way out and restores by hand what the two
 * completions would have restored.
 */
#include "effects/auto_jump.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tweens.h"
#include "game/game_manager.h"
#include "world/collision_layers.h"
#include "world/pool_manager.h"

namespace pursuit {

namespace {
constexpr float kShadowHeight = 0.06f;  // just above the road and its markings
}  // namespace

// A body assigned beforehand is kept; otherwise the car's own is used.
void AutoJump::Awake() {
  if (!rb) rb = GetComponent<Rigidbody>();
  found_.reserve(16);
}

// The car may be built of several objects with colliders, so hits are compared by root and not by
// object.
bool AutoJump::SomethingNear() {
  const GameManager* gm = GameManager::Instance();
  PhysicsWorld* physics = PhysicsWorld::Of(world());
  if (!gm || !physics) return false;
  // The blast layers, less the ground every car stands on and the car itself.
  const LayerMask mask = gm->strongExplosionMask &
                         ~(LayerBit(kGroundLayer) | LayerBit(kPlayerLayer) | LayerBit(kAirLayer));
  physics->OverlapSphere(transform().position(), kReach, found_, mask, QueryTriggers::Ignore);
  GameObject* self = gameObject().root();
  for (Collider* c : found_) {
    if (c->gameObject().root() != self) return true;
  }
  return false;
}

void AutoJump::Update() {
  if (!activated) return;
  const GameManager* gm = GameManager::Instance();
  // A hop under way is never restarted here; it is only followed by the shadow, or cut short when
  // the game ends.
  if (jumpingBusy) {
    if (gm && gm->isGameOver()) {
      Remove();
      return;
    }
    PlaceShadow();
    return;
  }
  if (SomethingNear()) CallJump();
}

void AutoJump::CallJump() {
  if (jumpingBusy) return;
  jumpingBusy = true;
  myTween.Kill();
  jumpAnimPercent = 0.f;
  gameObject().SetLayer(kAirLayer);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfx(sound->jump);
  // The tween counts from 0 to jumpHeight and back, 0.4 s each way with the default duration. The
  // value is multiplied by jumpHeight again in FixedUpdate, so the top is 3 * 3 = 9 units.
  myTween = Tweens::To([this] { return jumpAnimPercent; }, [this](float v) { jumpAnimPercent = v; },
                       jumpHeight, jumpDur * 0.5f)
                .SetEase(Ease::OutSine)
                .SetLoops(2, LoopType::Yoyo)
                .SetUpdate(TweenUpdate::Physics)
                .SetLink(*this)
                .OnComplete([this] { Landed(); });
}

void AutoJump::PlaceShadow() {
  GameObject* patch = shadow.get();
  if (!patch) return;
  const Vec3 p = transform().position();
  // During the squash the height tween is over, so the patch is already hidden.
  const bool up = myTween.IsActive() && p.y > 0.05f;
  patch->SetActive(up);
  if (!up) return;
  // Full size on the ground, down to 60 % at the top of the hop.
  const float top = std::max(jumpHeight * jumpHeight, 1e-3f);
  // With a top of 9, a car at 4.5 gives 1 - 0.4 * 0.5 = 0.8 of full size.
  const float size = 1.f - 0.4f * std::clamp(p.y / top, 0.f, 1.f);
  patch->transform.SetPosition({p.x, kShadowHeight, p.z});
  patch->transform.SetLocalScale(Vec3(size, 1.f, size));
}

void AutoJump::FixedUpdate() {
  if (!jumpingBusy || !myTween.IsActive()) return;
  Rigidbody* body = rb.get();
  if (!body) return;
  const Vec3 p = transform().position();
  // Only the height is the hop's; x and z are taken afresh each step, so the car keeps travelling
  // while it is up.
  jumpingPos = {p.x, jumpAnimPercent * jumpHeight, p.z};
  body->MovePosition(jumpingPos);
}

void AutoJump::Landed() {
  SetActive(shadow, false);
  gameObject().SetLayer(kPlayerLayer);
  const Vec3 p = transform().position();
  if (Rigidbody* body = rb.get()) body->MovePosition({p.x, 0.f, p.z});
  // Must come before the impact effect, which is spawned at the transform's position.
  transform().SetPosition({p.x, 0.f, p.z});
  if (PoolManager* pools = PoolManager::Instance())
    pools->RespawnPooled("jumpImpact", transform().position());
  jumpLandedTween.Complete();
  jumpLandedTween = Tweens::Scale(transform(), skaalaus, 0.1f)
                        .SetEase(Ease::OutSine)
                        .SetLoops(2, LoopType::Yoyo)
                        .OnComplete([this] {
                          // The exact scale is put back before the car is free to hop again. If
                          // the powerup is still running, `activated` stays set and the next
                          // Update may start another hop.
                          transform().SetLocalScale(Vec3(1.f));
                          jumpingBusy = false;
                          const GameManager* gm = GameManager::Instance();
                          if (!gm || !gm->isItemActive(kAutoJumpItem)) activated = false;
                        });
}

// Can be called at any point of a hop or squash: it grounds the car, restores layer and scale, and
// also disarms it.
void AutoJump::Remove() {
  SetActive(shadow, false);
  myTween.Kill();
  jumpLandedTween.Kill();
  gameObject().SetLayer(kPlayerLayer);
  const Vec3 p = transform().position();
  if (p.y != 0.f) transform().SetPosition({p.x, 0.f, p.z});
  transform().SetLocalScale(Vec3(1.f));
  jumpAnimPercent = 0.f;
  jumpingBusy = false;
  activated = false;
}

// A car switched off in mid-hop would otherwise come back on the air layer with `jumpingBusy`
// still set.
void AutoJump::OnDisable() {
  if (jumpingBusy) Remove();
}

void AutoJump::RemapRefs(RefRemap& remap) {
  remap(rb);
  remap(shadow);
}

}  // namespace pursuit
