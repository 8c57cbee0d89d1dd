/*
 * Small independent behaviours that move, spawn, scale, push or blink their object. Some act once
 * in Start, others step in Update or FixedUpdate, and the gun runs on a repeating timer. They
 * share no state; time, random numbers and spawning come from the world. Blinky waits for a call
 * from outside: SwitchOn starts it and its Update ends it.
 */
#include "setpieces/movers.h"

#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "game/game_manager.h"

namespace pursuit {

namespace {
float Now(const Component& c) { return static_cast<float>(c.world().time().time()); }
}  // namespace

// --- the boulder ---------------------------------------------------------------------------

void Vierija::Update() {
  const GameManager* gm = GameManager::Instance();
  if (gm && gm->isHalted()) return;
  Transform& t = transform();
  t.Translate((t.forward() + 0.05f * t.right()) * speed * world().time().deltaTime());
  if (GameObject* m = mesh.get()) m->transform.Rotate({rollPerFrame, 0.f, 0.f});
}

// --- the tank -------------------------------------------------------------------------------

void TankGun::OnEnable() {
  InvokeRepeating("Fire", firerate, firerate, [this] { Fire(); });
}

void TankGun::Fire() {
  const GameManager* gm = GameManager::Instance();
  const GameObject* shell = ammus.get();
  // The timer keeps ticking after game over; the call just returns without a shot.
  if (!shell || (gm && gm->isGameOver())) return;
  ++shots;
  world().Instantiate(*shell, transform().position(), transform().rotation());
}

// --- growth --------------------------------------------------------------------------------

void Grower::Awake() {
  Random& r = world().random();
  if (randomize) {
    transform().SetLocalScale(transform().localScale() * r.Range(min, max));
    scaling += r.Range(-0.25f, 0.25f);
  }
  // Width and depth are drawn separately: a scaling of 1 gives 0.4 to 1.6 for each, while height
  // ends at 1.
  endScale = {scaling + r.Range(-0.6f, 0.6f), 1.f, scaling + r.Range(-0.6f, 0.6f)};
}

void Grower::Update() {
  Transform& t = transform();
  // Covers a share of the remaining gap: at speed 2 a 0.1 s frame closes 20 percent of it. The
  // clamp keeps a frame longer than 0.5 s from overshooting.
  t.SetLocalScale(t.localScale() +
                  (endScale - t.localScale()) * Clamp01(speed * world().time().deltaTime()));
}

// --- pushes --------------------------------------------------------------------------------

void PushAndTurn::Start() {
  if (randomRotation) {
    Random& r = world().random();
    transform().SetRotation(
        QuatFromEuler({r.Range(0.f, 360.f), r.Range(0.f, 360.f), r.Range(0.f, 360.f)}));
  }
  if (Rigidbody* rb = GetComponent<Rigidbody>()) {
    rb->AddForce(pushDir * pushPower, forceMode);
    rb->AddTorque(turnAxis * turnPower, forceMode);
  }
  world().Destroy(this);
}

void AddForce::Start() {
  Rigidbody* rb = GetComponent<Rigidbody>();
  if (!rb) return;
  const Transform& t = transform();
  // VelocityChange ignores mass: at 6.6 the body gains 6.6 units/s forward and about 11 upward.
  rb->AddForce(pushForce * (t.forward() + Vec3{0.f, 1.67f, 0.f}), ForceMode::VelocityChange);
  Random& r = world().random();
  const float roll = r.Value();
  static constexpr float kUp[] = {-15.f, -5.f, 7.f, 15.f};
  static constexpr float kForward[] = {-40.f, -25.f, 30.f, 40.f};
  static constexpr float kRight[] = {-35.f, -24.f, 24.f, 35.f};
  // One index serves whichever table is chosen, so it must stay within their four entries. The
  // odds for the up, forward and right axes are 30, 35 and 35 percent.
  const int pick = r.Range(0, 4);
  if (roll < 0.3f) {
    rb->AddTorque(t.up() * kUp[pick], ForceMode::VelocityChange);
  } else if (roll < 0.65f) {
    rb->AddTorque(t.forward() * kForward[pick], ForceMode::VelocityChange);
  } else {
    rb->AddTorque(t.right() * kRight[pick], ForceMode::VelocityChange);
  }
}

void SetVelocity::Start() {
  Rigidbody* rb = GetComponent<Rigidbody>();
  if (!rb) return;
  rb->WakeUp();
  if (!constantForce) rb->AddForce(transform().forward() * force, ForceMode::VelocityChange);
}

void SetVelocity::FixedUpdate() {
  Rigidbody* rb = GetComponent<Rigidbody>();
  if (!rb) return;
  if (constantForce) {
    // Overwrites the whole velocity each physics step, so speed gained by falling or bouncing is
    // replaced too.
    rb->SetVelocity(transform().forward() * force);
  } else if (limitVelo) {
    const Vec3 v = rb->velocity();
    // At force 15 a speed of 20 is cut to 15 with its direction kept. With a force of zero or
    // more, v cannot be zero here, so it can be normalized.
    if (glm::length(v) > force) rb->SetVelocity(glm::normalize(v) * force);
  }
}

// --- blinking ------------------------------------------------------------------------------

void Blinky::AssignRenderers(const std::vector<Renderer*>& renderers) {
  rendit.assign(renderers.begin(), renderers.end());
}

void Blinky::Show(bool on) {
  shown = on;
  if (rendit.empty()) {
    // What is shown when the blinking starts; parts switched off stay off.
    std::vector<Renderer*> found;
    gameObject().GetComponentsInChildren(found, true);
    std::erase_if(found, [](const Renderer* r) { return !r->isActiveAndEnabled(); });
    // Keeps the list for later calls, since a search made while the parts are hidden would leave
    // them out.
    AssignRenderers(found);
  }
  for (auto& ref : rendit) {
    if (Renderer* r = ref.get()) r->SetEnabled(on);
  }
}

void Blinky::SwitchOn(float duration) {
  blinking = true;
  const float now = Now(*this);
  endAt = now + duration;
  nextFlip = now + setBlinkRate * 0.5f;
  Show(false);
}

void Blinky::Update() {
  if (!blinking) return;
  const float now = Now(*this);
  // Checked before the flip, so the blinking ends with the renderers shown.
  if (now >= endAt) {
    blinking = false;
    Show(true);
    return;
  }
  if (now < nextFlip) return;
  Show(!shown);
  nextFlip = now + (shown ? setBlinkRate : setBlinkRate * 0.5f);
}

}  // namespace pursuit
