/*
 * Drives a traffic car along its forward axis and decides when it goes. Update checks the
 * lifespan, asks Blocked whether to brake, eases the speed, moves the car, checks the trip's end
 * and last looks for a touching pursuer, which leads to Wreck. The visibility callbacks gate both
 * ends: removal needs the car off screen, a crash needs it to have been seen since it was enabled.
 * SetGoal reads the speed, so it belongs after Awake has settled it.
 */
#include "enemies/traffic_car.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "vehicles/car_extras.h"
#include "world/collision_layers.h"

namespace pursuit {

namespace {
// How long a traffic wreck lies about before it goes.
constexpr float kWreckLife = 6.f;
}  // namespace

TrafficCar::TrafficCar()
    : layerMask(LayerBit(kPursuerLayer)),
      obstacleMask(LayerBit(kPlayerLayer) | LayerBit(kPursuerLayer)) {}

float TrafficCar::Now() const { return static_cast<float>(world().time().time()); }

void TrafficCar::RemapRefs(RefRemap& remap) { remap(otherCar); }

void TrafficCar::Awake() {
  // The default 30 becomes 28 to 32, and origSpeed keeps the result as the cruising speed to
  // return to after braking.
  speed += world().random().Range(-2.f, 2.f);
  origSpeed = speed;
  hits_.reserve(8);
}

void TrafficCar::OnEnable() {
  hasBeenSeen = false;
  deathTime = Now() + lifespan;
}

void TrafficCar::OnBecameVisible() {
  isVisible = true;
  hasBeenSeen = true;
}

void TrafficCar::OnBecameInvisible() { isVisible = false; }

void TrafficCar::SetGoal(int g, TrafficDirection dir) {
  goal = g;
  // Arrival time at constant speed: a goal of 300 at speed 30 gives 10 s from now. The floor keeps
  // a zero speed from dividing by zero.
  killTime = Now() + static_cast<float>(g) / std::max(speed, 1e-3f);
  myDirection = dir;
}

bool TrafficCar::Blocked(float now) {
  if (now < readyToAccelerate) {
    // Waiting pushes the arrival time back by the frame's length, so standing still does not use
    // up the trip.
    killTime += world().time().deltaTime();
    return true;
  }
  PhysicsWorld* physics = PhysicsWorld::Of(world());
  if (!physics) return false;
  const Vec3 forward = transform().forward();
  RaycastHit hit;
  const Vec3 from = transform().position() + Vec3(0.f, 0.6f, 0.f);
  if (!physics->Raycast(from, forward, hit, seeDist, obstacleMask, QueryTriggers::Ignore)) {
    return false;
  }
  const GameObject* other = hit.collider ? &hit.collider->gameObject() : nullptr;
  if (other == &gameObject()) return false;
  if (TrafficCar* ahead = other ? other->GetComponentInParent<TrafficCar>() : nullptr) {
    // A car going the same way is no obstacle: its speed is taken over, and Update eases on from
    // there toward origSpeed.
    if (ahead->myDirection == myDirection) {
      otherCar = ahead;
      speed = ahead->speed;
      seeDist = seeDistShort;
      return false;
    }
  }
  // Once this wait is over the ray is cast again in the same call, so an obstacle still there
  // starts another wait with no driving frame between.
  readyToAccelerate = now + world().random().Range(0.3f, 0.9f);
  return true;
}

void TrafficCar::Update() {
  const float now = Now();
  const float dt = world().time().deltaTime();
  if (now > deathTime && !isVisible) {
    Remove();
    return;
  }
  const bool blocked = Blocked(now);
  const float wanted = blocked ? 0.f : origSpeed;
  // With accel 3 and dt 0.02 this closes 6% of the gap, so braking from 30 gives 28.2. The clamp
  // keeps a long frame from overshooting.
  speed += (wanted - speed) * std::clamp(dt * static_cast<float>(accel), 0.f, 1.f);
  transform().SetPosition(transform().position() + transform().forward() * (speed * dt));
  if (now > killTime && !isVisible) {
    Remove();
    return;
  }
  if (!hasBeenSeen) return;
  PhysicsWorld* physics = PhysicsWorld::Of(world());
  if (!physics) return;
  hits_.clear();
  physics->OverlapSphere(transform().position(), kCrashRadius, hits_, layerMask,
                         QueryTriggers::Ignore);
  for (Collider* c : hits_) {
    GameObject& other = c->gameObject();
    // Comparing roots skips colliders anywhere in the car's own hierarchy.
    if (other.root() == gameObject().root()) continue;
    collisionPos = other.transform.position();
    Wreck();
    return;
  }
}

void TrafficCar::Remove() {
  // Out of sight: a flying wreck would never be seen, so the car simply goes.
  world().Destroy(&gameObject());
}

void TrafficCar::Wreck() {
  // A second call while destruction is pending would spawn a second wreck.
  if (gameObject().destroyPending()) return;
  if (leaveWreck) {
    GameObject* copy =
        world().Instantiate(gameObject(), transform().position(), transform().rotation());
    if (copy) {
      // The copy is cloned with its behaviours, so this one must come off or the wreck would drive
      // on.
      if (TrafficCar* t = copy->GetComponent<TrafficCar>()) world().Destroy(t);
      if (GhostLayer* g = copy->GetComponent<GhostLayer>()) world().Destroy(g);
      copy->SetLayerRecursively(kWreckLayer);
      Rigidbody* rb = copy->GetComponent<Rigidbody>();
      if (!rb) rb = &copy->AddComponent<Rigidbody>();
      rb->isKinematic = false;
      rb->useGravity = true;
      rb->constraints = RigidbodyConstraints::None;
      // Off toward what it met, and up.
      Vec3 away = collisionPos - transform().position();
      const float len = glm::length(away);
      // Dividing by a length near zero would give no usable direction, so forward stands in.
      away = len > 1e-4f ? away / len : transform().forward();
      rb->AddForce((away + kVecUp) * 20.f, ForceMode::VelocityChange);
      Vec3 axis = glm::cross(away, kVecUp);
      const float al = glm::length(axis);
      // A vertical flight direction makes the cross product vanish; the x axis then serves as the
      // tumbling axis.
      axis = al > 1e-4f ? axis / al : Vec3(1.f, 0.f, 0.f);
      rb->SetAngularVelocity(axis * 30.f);
      world().Destroy(copy, kWreckLife);
    }
  }
  world().Destroy(&gameObject());
}

}  // namespace pursuit
