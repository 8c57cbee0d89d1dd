/*
 * Moves a coin through its stages. Hopping leads to Falling and straight on to Flying when the car
 * is close or autoMagnet is set, otherwise to Bouncing and Landed. FixedUpdate advances the hop
 * and the fall, while Update handles spin, flight, wandering, blinking and lifetime. From Landed,
 * the distance check in Landing or contact with the car calls Magnetize, and the flight ends in
 * Picked. OnEnable has to reset the stage, the timers and the flags, because the same object is
 * used again.
 */
#include "world/coin.h"

#include <algorithm>
#include <cmath>

#include "audio/sound_manager.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/tween/ease.h"
#include "game/game_manager.h"

namespace pursuit {

namespace {

// Bits 0 and 8 match kDefaultLayer and kGroundLayer, so a coin may rest on scenery as well as on
// the ground.
constexpr LayerMask kGroundMask = (1u << 0) | (1u << 8);
constexpr float kStep = static_cast<float>(Time::kFixedStep);

Vec3 Flat(Vec3 v) { return {v.x, 0.f, v.z}; }

// The layer of what entered: the body's object when the collider belongs to one.
int LayerOf(const Collider& other) {
  if (const Rigidbody* rb = other.attachedRigidbody()) return rb->gameObject().layer();
  return other.gameObject().layer();
}

}  // namespace

float Coin::Now() const { return static_cast<float>(world().time().time()); }

bool Coin::InRun() const {
  const GameManager* gm = GameManager::Instance();
  return gm && gm->isGameStarted() && !gm->isGameOver();
}

void Coin::RemapRefs(RefRemap& remap) { remap(target); }

void Coin::Awake() { gameObject().tag = "Pickup"; }

void Coin::OnEnable() {
  busy = false;
  ready = false;
  if (trackable) {
    if (GameManager* gm = GameManager::Instance()) gm->AddWanderingPowerup(gameObject());
  }
  Random& random = world().random();
  const float now = Now();
  if (doWander) {
    speed = random.Range(12, 15);
    nextPauseAt = now + pauseRate + random.Range(1.f, 5.f);
    movementPaused = false;
    const float turn = random.Range(0.f, 180.f);
    dir = QuatFromEuler({0.f, turn, 0.f}) * Flat(transform().forward());
    // A forward vector pointing straight up or down flattens to almost nothing, and normalizing
    // that would divide by zero.
    if (glm::length(dir) > 1e-4f) dir = glm::normalize(dir);
  }
  ShowMesh(true);
  removeAt = now + lifespan;
  // Blinking starts 2 to 2.4 s before removal; the random part lets coins that appeared together
  // blink out of step.
  blinkAfter = now + lifespan - 2.f - random.Range(0.f, 0.4f);
  nextBlink = now + blinkRate;
  jumpTime = random.Range(0.45f, 0.55f);
  birthPos = transform().localPosition();
  stage_ = Stage::Hopping;
  stageTime_ = 0.f;
  flightTime_ = 0.f;
  myJourneyPercent = 0.f;
}

void Coin::OnDisable() {
  if (trackable) {
    if (GameManager* gm = GameManager::Instance()) gm->RemoveWanderingPowerup(gameObject());
  }
  Reset();
  stage_ = Stage::Hopping;
}

void Coin::Reset() {
  busy = false;
  ready = false;
  // Undoes the 0.39 s that HopDone may have set, so the next life starts with the short flight
  // time again.
  magnetTime = 0.225f;
}

// --- the hop and the fall, on the physics step ---------------------------------------

void Coin::FixedUpdate() {
  if (stage_ != Stage::Hopping && stage_ != Stage::Falling && stage_ != Stage::Bouncing) return;
  stageTime_ += kStep;
  Transform& t = transform();
  if (stage_ == Stage::Hopping) {
    const float length = jumpTime * 0.5f;
    const float k = std::min(stageTime_ / length, 1.f);
    t.SetLocalPosition(birthPos + Vec3{0.f, kHopHeight * k, 0.f});
    if (k >= 1.f) HopDone();
    return;
  }
  // Back down to the ground point: straight when it goes on into the car, with a
  // bounce when it stays.
  const bool bounce = stage_ == Stage::Bouncing;
  // With a jumpTime of 0.5 s the straight fall takes 0.25 s, as long as the hop up, and the bounce
  // takes the full 0.5 s.
  const float length = bounce ? jumpTime : jumpTime * 0.5f;
  const float k = std::min(stageTime_ / length, 1.f);
  // The share of the hop height already lost: at 0.25 the coin is still 4.5 of its 6 units up.
  const float share = bounce ? EvaluateEase(Ease::OutBounce, k) : k;
  t.SetLocalPosition(birthPos + Vec3{0.f, kHopHeight * (1.f - share), 0.f});
  if (k < 1.f) return;
  if (bounce) {
    Landing();
  } else {
    stage_ = Stage::Landed;
    Magnetize();
  }
}

void Coin::HopDone() {
  stageTime_ = 0.f;
  const GameManager* gm = GameManager::Instance();
  const GameObject* car = gm ? gm->getPlayerTransform(true) : nullptr;
  // Measured on the ground: the coin is up in the air at this point.
  const Vec3 d = car ? Flat(car->transform.position() - transform().position()) : Vec3{1e4f};
  // Compares squares, so the limit is about 14.1 units. Without a car, d is 10000 on each axis and
  // does not count as close.
  const bool close = glm::dot(d, d) < kQuickMagnet2;
  if (!autoMagnet && !close) {
    stage_ = Stage::Bouncing;
    return;
  }
  magnetTime = 0.39f;
  stage_ = Stage::Falling;
}

void Coin::Landing() {
  stage_ = Stage::Landed;
  ready = true;
  PhysicsWorld* physics = PhysicsWorld::Of(world());
  const Vec3 down = -transform().up();
  RaycastHit hit;
  // The ray starts one unit above the coin and is two long, so an upright coin at height 0 finds
  // ground between 1 and -1. Starting at the coin itself could miss a surface it has sunk slightly
  // into.
  const bool ground = physics && physics->Raycast(transform().position() - down, down, hit, 2.f,
                                                  kGroundMask, QueryTriggers::Ignore);
  if (!ground) {
    // Nothing to rest on: gone rather than floating.
    Remove();
    return;
  }
  const GameManager* gm = GameManager::Instance();
  if (const GameObject* car = gm ? gm->getPlayerTransform(true) : nullptr) {
    if (glm::distance(car->transform.position(), transform().position()) < kLandingMagnet) {
      Magnetize();
    }
  }
}

// --- the flight into the car -------------------------------------------------------------

void Coin::Magnetize() {
  ready = true;
  // From here OnTriggerEnter ignores contacts, so touching the car in flight cannot restart the
  // flight.
  busy = true;
  stage_ = Stage::Flying;
  const GameManager* gm = GameManager::Instance();
  target = gm ? gm->getPlayerTransform(true) : nullptr;
  startPos = transform().position();
  flightTime_ = 0.f;
  myJourneyPercent = 0.f;
}

void Coin::Picked() {
  if (GameManager* gm = GameManager::Instance()) gm->CollectCoin();
  if (SoundManager* sound = SoundManager::Instance()) sound->CoinPickup();
  Remove();
}

void Coin::Remove() { gameObject().SetActive(false); }

// --- every frame -------------------------------------------------------------------------------

void Coin::Update() {
  const float now = Now();
  const float dt = world().time().deltaTime();
  if (!gameObject().children().empty()) {
    gameObject().children().front()->transform.Rotate({0.f, spinSpeed * dt, 0.f});
  }
  if (stage_ == Stage::Flying) {
    GameObject* car = target.get();
    if (!car) {
      Remove();
      return;
    }
    flightTime_ += dt;
    // A magnetTime of zero or less counts as arrived at once and avoids the division.
    const float k = magnetTime > 0.f ? std::min(flightTime_ / magnetTime, 1.f) : 1.f;
    myJourneyPercent = EvaluateEase(Ease::OutSine, k);
    const Vec3 to = car->transform.position();
    // Interpolates from the fixed start to where the car is now, not where it was at takeoff, so
    // the coin arrives on time however fast the car drives.
    transform().SetPosition(startPos + (to - startPos) * std::clamp(myJourneyPercent, 0.f, 1.f));
    if (k >= 1.f) {
      transform().SetPosition(to);
      Picked();
      return;
    }
  } else if (stage_ == Stage::Landed && doWander && InRun()) {
    Wander(now);
  }
  if (now >= blinkAfter && now >= nextBlink) {
    nextBlink = now + blinkRate;
    ShowMesh(!meshShown_);
  }
  if (now > removeAt) {
    // Infinity keeps this branch from firing again until OnEnable sets a new removal time.
    removeAt = std::numeric_limits<float>::infinity();
    Remove();
  }
}

void Coin::Wander(float now) {
  Random& random = world().random();
  // One timer switches between driving and resting. With the default rates a later drive lasts 3
  // to 6 s and a rest 0.4 to 1.4 s. The new heading is chosen as the rest begins, so it is in
  // place when the coin sets off again.
  if (now >= nextPauseAt) {
    movementPaused = !movementPaused;
    if (movementPaused) {
      nextPauseAt = now + sleepDuration + random.Range(0.f, 1.f);
      Turn(60, 300);
    } else {
      nextPauseAt = now + pauseRate + random.Range(1.f, 4.f);
    }
  }
  if (!movementPaused) {
    transform().SetPosition(transform().position() +
                            dir * (static_cast<float>(speed) * world().time().deltaTime()));
  }
}

void Coin::Turn(int minDegrees, int maxDegreesExclusive) {
  const int degrees = world().random().Range(minDegrees, maxDegreesExclusive);
  // Turns relative to the current heading. The callers' range of 60 to 300 degrees leaves out
  // directions within 60 degrees of the old one.
  dir = QuatFromEuler({0.f, static_cast<float>(degrees), 0.f}) * dir;
}

void Coin::OnTriggerEnter(Collider& other) {
  // Until it lands the coin is not ready, so a car passing under a hopping coin does not take it.
  if (!ready || busy) return;
  const int layer = LayerOf(other);
  if (layer == kPlayerLayer) {
    Magnetize();
  } else if (doWander && layer == kPursuerLayer) {
    Turn(60, 300);
    // Restarts the wait for the next switch between driving and resting: 4 s with the default
    // pauseRate.
    nextPauseAt = Now() + pauseRate + 2.f;
  }
}

void Coin::ShowMesh(bool on) {
  // Remembered because Update blinks by asking for the opposite of the last state.
  meshShown_ = on;
  // The mesh and whatever glows with it.
  for (GameObject* child : gameObject().children()) {
    if (Renderer* r = child->GetComponent<Renderer>()) r->SetEnabled(on);
  }
}

}  // namespace pursuit
