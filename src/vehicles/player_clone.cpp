/*
 * Drives each clone toward a slot computed from the target car's pose. MakeCloneCar instantiates
 * the game manager's clone object and passes the player and a slot number to SetTarget, which
 * snaps the clone into place. From then on Update asks Place for the wanted point, eases toward it
 * and ends with CrashCheck. Deactivation is how a clone leaves, and OnDisable then drops its
 * target.
 */
#include "vehicles/player_clone.h"

#include <algorithm>
#include <string>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/game_manager.h"
#include "vehicles/gamepad_manager.h"
#include "world/collision_layers.h"
#include "world/pool_manager.h"

namespace pursuit {

namespace {
Vec3 Flat(Vec3 v) { return {v.x, 0.f, v.z}; }
Quat YawOnly(Quat q) {
  // A heading that is almost vertical has no usable flat part, and normalizing it would divide by
  // about zero.
  const Vec3 f = Flat(q * kVecForward);
  return glm::length(f) > 1e-5f ? LookRotation(glm::normalize(f)) : kQuatIdentity;
}
}  // namespace

PlayerClone::PlayerClone() : maskOne(LayerBit(kPursuerLayer)), maskTwo(LayerBit(kPropLayer)) {}

void PlayerClone::RemapRefs(RefRemap& remap) { remap(target); }

// X and Z are world axes while f and rt turn with the car, so slot 0 stays on the world's -Z side
// whatever the heading: t = (10, 0, 20) with o = 8 gives (10, 0, 12). An id outside 0 to 9 yields
// the target's own position.
Vec3 PlayerClone::Place(int id, Vec3 t, Vec3 f, Vec3 rt, float o, float m) {
  const Vec3 X{1.f, 0.f, 0.f}, Z{0.f, 0.f, 1.f};
  switch (id) {
    case 0:
      return t - Z * o;
    case 1:
      return t + (rt + Z * m) * o;
    case 2:
      return t + (X * m - f) * o;
    case 3:
      return t - X * o;
    case 4:
      return t + (X + Z) * o * 0.7f;
    case 5:
      return t + (X * m - Z) * o * 0.7f;
    case 6:
      return t - (X + Z) * o * 0.7f;
    case 7:
      return t - (X * m - f) * o * 0.7f - Z * o;
    case 8:
      return t - (X - 2.f * Z) * o * 0.7f;
    case 9:
      return t - (2.f * X + Z) * o * 0.7f;
    default:
      return t;
  }
}

void PlayerClone::Awake() { hits_.reserve(8); }

void PlayerClone::Start() {
  if (!targetSet) {
    if (const GameManager* gm = GameManager::Instance()) target = gm->getPlayerTransform(true);
  }
  // The draws add to friction and speed, so repeating them would drift the values; drawn_ limits
  // them to one time.
  if (!drawn_) {
    Random& r = world().random();
    friction += r.Range(-0.75f, 0.4f);
    speed += r.Range(-1.f, 1.f);
    rotSpeed = r.Range(3.f, 8.f);
    directMode = r.Value() < 0.14f;
    drawn_ = true;
  }
  JumpToPlace();
}

void PlayerClone::OnDisable() {
  target = nullptr;
  targetSet = false;
}

void PlayerClone::Remove() { gameObject().SetActive(false); }

void PlayerClone::SetTarget(GameObject* node, int id) {
  target = node;
  Random& r = world().random();
  offset = randomOffset[static_cast<size_t>(r.Range(0, static_cast<int>(randomOffset.size())))];
  if (directMode) {
    multiplier = randomMultiplier[static_cast<size_t>(
        r.Range(0, static_cast<int>(randomMultiplier.size())))];
  }
  // The slot, offset and multiplier must be set before the jump, and the jump must precede the
  // flash, which appears at the new position.
  placementId = id;
  JumpToPlace();
  if (PoolManager* pools = PoolManager::Instance()) {
    pools->RespawnPooled("flash", transform().position());
  }
  gameObject().name += "_" + std::to_string(id);
  targetSet = true;
}

// Snaps without easing. Height comes from heightPosFix and only the target's yaw is taken, so the
// clone stays level on a tilted car.
void PlayerClone::JumpToPlace() {
  const GameObject* t = target.get();
  if (!t) return;
  const Transform& tt = t->transform;
  Vec3 p = Place(placementId, tt.position(), tt.forward(), tt.right(), offset, multiplier);
  p.y = heightPosFix;
  transform().SetPositionAndRotation(p, YawOnly(tt.rotation()));
}

void PlayerClone::Update() {
  const float dt = world().time().deltaTime();
  const GameManager* gm = GameManager::Instance();
  const GameObject* t = target.get();
  if (!gm || gm->run().gameOver || !t) {
    // The run is over: it coasts on along its last heading.
    curVel += (Flat(targetDir) - curVel) * std::clamp(friction * friction * dt, 0.f, 1.f);
    if (glm::length(Flat(curVel)) > 1e-4f) {
      const Quat want = LookRotation(glm::normalize(Flat(curVel)));
      transform().SetRotation(glm::slerp(transform().rotation(), want, std::min(5.f * dt, 1.f)));
    }
    transform().SetPosition(transform().position() + curVel * speed * dt);
    return;
  }
  const Transform& tt = t->transform;
  wantedPos = Place(placementId, tt.position(), tt.forward(), tt.right(), offset, multiplier);
  Vec3 p = transform().position();
  targetDir = wantedPos - p;
  if (directMode) {
    const Vec3 flat = Flat(targetDir);
    if (glm::length(flat) > 1e-4f) wantedRot = LookRotation(glm::normalize(flat));
    // Closes a share of the gap each frame: friction 1.7, speed 5 and dt 0.02 give 2.89 * 0.02 *
    // 5, about 29%. The cap at 1 prevents overshooting on a long frame.
    p += targetDir * std::clamp(friction * friction * dt * speed, 0.f, 1.f);
  } else {
    const GamepadManager* pad = GamepadManager::Instance();
    const bool steering = pad && (pad->IngameLeft() || pad->IngameRight());
    // Steering input drops the friction factor, so at friction 1.7 the velocity adapts about a
    // third as fast and the clone swings wide in turns.
    const float ease =
        steering ? std::clamp(dt, 0.f, 1.f) : std::clamp(friction * friction * dt, 0.f, 1.f);
    // The velocity chases the whole gap, not a unit direction, so distant clones move faster and
    // slow down as they arrive.
    curVel += (targetDir - curVel) * ease;
    p += curVel * speed * dt;
    const Vec3 flat = Flat(targetDir);
    // Within about 0.45 units of its place the direction to it is too short to steer by, so the
    // clone takes the target's yaw.
    wantedRot = glm::dot(targetDir, targetDir) > 0.2f && glm::length(flat) > 1e-4f
                    ? LookRotation(glm::normalize(flat))
                    : YawOnly(tt.rotation());
  }
  p.y = heightPosFix;
  transform().SetPositionAndRotation(
      p, glm::slerp(transform().rotation(), wantedRot, std::min(dt * rotSpeed, 1.f)));
  CrashCheck();
}

void PlayerClone::CrashCheck() {
  PhysicsWorld* physics = PhysicsWorld::Of(world());
  if (!physics) return;
  hits_.clear();
  physics->OverlapSphere(transform().position(), kCrashRadius, hits_, maskOne | maskTwo,
                         QueryTriggers::Ignore);
  // Several colliders may overlap, but the first one found decides what is removed.
  if (hits_.empty()) return;
  if (PoolManager* pools = PoolManager::Instance()) {
    pools->RespawnPooled("explosionMedium", transform().position());
  }
  const Rigidbody* rb = hits_.front()->attachedRigidbody();
  // A collider can sit on a child object, so the object that owns the body is switched off where
  // there is one.
  GameObject& hit = rb ? rb->gameObject() : hits_.front()->gameObject();
  hit.SetActive(false);
  Remove();
}

// n advances only after a clone exists, so a failed call leaves its place for the next one.
GameObject* MakeCloneCar::DoClone() {
  GameManager* gm = GameManager::Instance();
  if (n >= PlayerClone::kPlaces || !gm || gm->run().gameOver) return nullptr;
  const GameObject* simple = gm->getPlayerClone();
  GameObject* player = gm->getPlayerTransform(true);
  if (!simple || !player) return nullptr;
  GameObject* clone = world().Instantiate(*simple, player->transform.position(), kQuatIdentity);
  if (!clone) return nullptr;
  clone->SetActive(true);
  target = player;
  PlayerClone* c = clone->GetComponent<PlayerClone>();
  if (!c) c = &clone->AddComponent<PlayerClone>();
  c->SetTarget(player, n);
  ++n;
  return clone;
}

// Makes ten attempts over about 0.375 seconds without repeating a failed one, then destroys its
// own object.
Routine MakeCloneCar::CloneAll() {
  for (int i = 0; i < PlayerClone::kPlaces; ++i) {
    DoClone();
    co_await WaitSeconds{kGap};
  }
  world().Destroy(&gameObject());
}

void MakeCloneCar::Start() {
  if (autoSpawn) StartRoutine(CloneAll());
}

}  // namespace pursuit
