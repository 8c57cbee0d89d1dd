#include "world/pillar.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/tween/ease.h"
#include "world/collision_layers.h"

namespace pursuit {
namespace {
constexpr float kStandUntil = Pillar::kRiseSeconds + Pillar::kStandSeconds;
constexpr float kGoneAt = kStandUntil + Pillar::kSinkSeconds;
}  // namespace

void Pillar::Awake() {
  if (const GameObject* part = target.get()) restY_ = part->transform.localPosition().y;
}

void Pillar::OnEnable() {
  clock_ = 0.f;
  SetCollider(false);
  Place(depth);
}

bool Pillar::standing() const { return clock_ >= kRiseSeconds && clock_ < kStandUntil; }

void Pillar::DoDeathAnim() { clock_ = std::max(clock_, kStandUntil); }

void Pillar::Update() {
  const Time& time = world().time();
  clock_ += doPaused ? time.unscaledDeltaTime() : time.deltaTime();
  if (clock_ < kRiseSeconds) {
    Place(depth * (1.f - EvaluateEase(Ease::OutQuad, clock_ / kRiseSeconds)));
  } else if (clock_ < kStandUntil) {
    Place(0.f);
    // A car still standing where the pillar rose (pinned, or crawling) would be
    // shoved down through the ground by the solid pillar: it stays a ghost then.
    SetCollider(!CarInside());
  } else if (clock_ < kGoneAt) {
    SetCollider(false);
    Place(depth * EvaluateEase(Ease::InBack, (clock_ - kStandUntil) / kSinkSeconds));
  } else {
    gameObject().SetActive(false);
  }
}

bool Pillar::CarInside() {
  PhysicsWorld* physics = PhysicsWorld::Of(world());
  if (!physics) return false;
  // One list for every pillar, so a copy's first use allocates nothing.
  thread_local std::vector<Collider*> found;
  found.clear();
  physics->OverlapSphere(transform().position() + Vec3{0.f, 0.6f, 0.f}, kClearance, found,
                         LayerBit(kPlayerLayer), QueryTriggers::Ignore);
  return !found.empty();
}

void Pillar::Place(float height) {
  GameObject* part = target.get();
  if (!part) return;
  Vec3 p = part->transform.localPosition();
  p.y = restY_ + height;
  part->transform.SetLocalPosition(p);
}

void Pillar::SetCollider(bool on) {
  if (BoxCollider* c = colli.get(); c && c->enabled() != on) c->SetEnabled(on);
}

}  // namespace pursuit
