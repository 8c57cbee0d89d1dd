/*
 * Steers a ball behind the player's car and reports the pursuers it wrecks. Update works out
 * curVel from the gap to the point behind the car, along with the mesh roll and the drawn chain;
 * FixedUpdate turns curVel into body velocity and lets the joint rule the motion along the chain.
 * During a run both take the chain's end from ChainEnd, so the drawn line and the joint agree.
 */
#include "effects/moukari.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/physics/chain_joint.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/line_renderer.h"
#include "game/game_manager.h"
#include "vehicles/my_collision.h"
#include "world/collision_layers.h"
#include "world/pool_manager.h"

namespace pursuit {

namespace {
constexpr float kChainSlide = 8.f;
constexpr float kMaxRollDegrees = 30.f;
}  // namespace

void Moukari::Awake() {
  if (!rb) rb = GetComponent<Rigidbody>();
  if (!chain) chain = GetComponent<ChainJoint>();
}

void Moukari::OnEnable() {
  // Set-up runs on the first enabling only, so the random friction is not added twice. OnDisable
  // clears the target, so a re-enabled ball has none until SetTarget is called.
  if (created_) return;
  created_ = true;
  if (PoolManager* pools = PoolManager::Instance())
    pools->RespawnPooled("flash", transform().position());
  GameManager* gm = GameManager::Instance();
  SetTarget(gm ? gm->player.get() : nullptr);
  heightPosFix = transform().lossyScale().y * 0.5f * 0.95f;
  // From the default 1.25 this gives 0.95 to 1.55; as Update squares it, the pull varies from
  // about 0.9 to 2.4 between balls.
  friction += world().random().Range(-0.3f, 0.3f);
}

void Moukari::OnDisable() { target = nullptr; }

void Moukari::SetTarget(GameObject* car) {
  target = car;
  offset = randomOffset[static_cast<size_t>(world().random().Range(0, 3))];
  if (ChainJoint* c = chain.get()) c->length = offset;
  if (!car) return;
  const Transform& t = car->transform;
  // One chain length behind the fastening point, so a chain of 8 puts the ball 9 units behind the
  // car and starts out about taut.
  Vec3 p = t.position() - t.forward() * (offset + kChainBehindCar);
  p.y = heightPosFix;
  transform().SetPosition(p);
  if (ChainJoint* c = chain.get()) c->anchor = ChainEnd();
  curVel = kVecZero;
}

// A point 1 unit behind the car's centre, at the ball's height.
Vec3 Moukari::ChainEnd() const {
  const GameObject* car = target.get();
  if (!car) return transform().position();
  const GameManager* gm = GameManager::Instance();
  if (gm && gm->isItemActive(kTransformerItem)) return gm->getHelicopterPos();
  Vec3 centre = car->transform.position();
  if (usePlayerRb) {
    if (const Rigidbody* body = car->GetComponent<Rigidbody>()) centre = body->worldCenterOfMass();
  }
  Vec3 end = centre - car->transform.forward() * kChainBehindCar;
  end.y = heightPosFix;
  return end;
}

void Moukari::Update() {
  const float dt = world().time().deltaTime();
  const GameManager* gm = GameManager::Instance();
  const GameObject* car = target.get();
  const bool runOn = gm && !gm->isGameOver() && car;
  if (runOn) {
    wantedPos = car->transform.position() - car->transform.forward() * offset;
    // Not a unit vector: its length is the lag, so the ball is driven harder the further it is
    // behind.
    targetDir = wantedPos - transform().position();
    targetDir.y = 0.f;
    lineEndPos = ChainEnd();
    if (gm->isItemActive(kTransformerItem)) lineEndPos = gm->getHelicopterPos();
  } else {
    // Coasting to a stop, the chain pulled into the ball.
    const float k = std::clamp(dt, 0.f, 1.f);
    targetDir -= targetDir * k;
    speed -= speed * k;
    lineEndPos += (transform().position() - lineEndPos) * std::clamp(kChainSlide * dt, 0.f, 1.f);
  }
  curVel += (targetDir - curVel) * std::clamp(friction * friction * dt, 0.f, 1.f);

  // Degrees per frame: a lag of 10 units rolls the mesh by 9, and the cap holds from about 33
  // units up.
  const float d = 0.9f * glm::length(targetDir);
  if (GameObject* mesh = child.get()) {
    mesh->transform.Rotate({std::min(d, kMaxRollDegrees), 0.f, 0.f});
  }
  if (LineRenderer* l = lineRenderer.get()) {
    l->SetPositionCount(2);
    l->SetPosition(0, transform().position());
    l->SetPosition(1, lineEndPos);
  }
}

// The ball is moved by physics: steered by its velocity, held by the chain.
void Moukari::FixedUpdate() {
  Rigidbody* body = rb.get();
  if (!body) return;
  const GameManager* gm = GameManager::Instance();
  const bool runOn = gm && !gm->isGameOver() && target;
  if (ChainJoint* c = chain.get()) {
    c->SetEnabled(runOn);
    if (runOn) c->anchor = ChainEnd();
  }
  Vec3 v = curVel * speed;
  v.y = 0.f;
  if (ChainJoint* c = chain.get(); c && c->fastened()) {
    // Along the chain the joint decides (it pulls the ball after the car); the
    // steering only swings the ball about the anchor.
    Vec3 radial = transform().position() - c->anchor;
    radial.y = 0.f;
    if (glm::dot(radial, radial) > 1e-6f) {
      radial = glm::normalize(radial);
      Vec3 own = body->velocity();
      own.y = 0.f;
      // Swaps the steering's share along the chain for the body's own. With radial (1,0,0),
      // steering (3,0,4) and own (-2,0,1), v becomes (-2,0,4).
      v += radial * (glm::dot(own, radial) - glm::dot(v, radial));
    }
  }
  body->SetVelocity(v);
  const Vec3 p = transform().position();
  // The vertical speed was zeroed above, so a height error is corrected by position, and only past
  // a tolerance of 0.001.
  if (std::abs(p.y - heightPosFix) > 1e-3f) body->MovePosition({p.x, heightPosFix, p.z});
}

void Moukari::OnCollisionEnter(const Collision& collision) {
  GameObject* other = collision.gameObject;
  if (!other || other->layer() != kPursuerLayer) return;
  MyCollision* damage = other->GetComponentInParent<MyCollision>();
  // A pursuer already done is passed over, so touching a wreck does not raise the count.
  if (!damage || damage->isDone) return;
  damage->Kill();
  ++hits;
  if (GameManager* gm = GameManager::Instance())
    gm->WreckingBallHit(other->transform.position(), hits);
}

void Moukari::RemapRefs(RefRemap& remap) {
  remap(target);
  remap(child);
  remap(lineRenderer);
  remap(rb);
  remap(chain);
}

}  // namespace pursuit
