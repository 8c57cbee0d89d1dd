/*
 * Turns contacts and direct kill calls into damage, wrecks and the return of a car to its pool,
 * for the player and the pursuers alike. A contact runs from OnCollisionEnter through Contact to
 * Damage, and Kill follows once no hitpoints are left. isDone lets only the first end of a life
 * take effect, and OnEnable clears it for the next life. The ways to end differ in the wreck, the
 * crash count and what is dropped, but they all finish by deactivating the object.
 */
#include "vehicles/my_collision.h"

#include <algorithm>
#include <string>

#include "enemies/cop_ai.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "game/bonus_item.h"
#include "game/game_manager.h"
#include "vehicles/shake.h"
#include "vehicles/tilt_tires.h"
#include "world/one_use_effect.h"
#include "world/pool_manager.h"
#include "world/remove_anim.h"

namespace pursuit {

namespace {

constexpr float kHitUpSpeed = 1.f;
constexpr float kShakePower = 0.74f, kShakeSeconds = 0.3f;
constexpr float kBlinkPeriod = 0.1f;
constexpr float kUpAxisChance = 0.3f, kForwardAxisChance = 0.35f;

template <typename T>
void DestroyAll(GameObject& go) {
  for (T* c : go.GetComponents<T>()) go.world().Destroy(c);
}

}  // namespace

float MyCollision::Now() const { return static_cast<float>(world().time().time()); }

void MyCollision::RemapRefs(RefRemap& remap) {
  remap(rb);
  remap(debris);
  remap(altDebris);
  remap(frozenDebris);
  remap(myPart);
  remap(paintable);
  remap(extraParts);
  remap(myParts);
}

void MyCollision::Pooled(const char* name, Vec3 at) const {
  if (PoolManager* pools = PoolManager::Instance()) pools->RespawnPooled(name, at);
}

// --- life ---------------------------------------------------------------------------

void MyCollision::Awake() {
  GameObject& go = gameObject();
  isCop = go.GetComponent<CopAI>() != nullptr;
  if (go.layer() == kPlayerLayer) isPlayer = true;
  // The player's car breaks into its own parts, so it needs no debris objects.
  if (isPlayer) {
    debris = nullptr;
    altDebris = nullptr;
  }
  // Layer and hitpoints are noted here once; OnEnable restores each new life from them.
  origLayer = go.layer();
  rb = go.GetComponent<Rigidbody>();
  initHitpoints = hitpoints;
  const Renderer* first = paintable.empty() ? nullptr : paintable.front().get();
  if (first) {
    origMat = first->sharedMaterial;
  } else {
    log::Dev("<color=#FF5500>missing link</color> in {}", go.name);
  }
  // One missing wreck is enough to switch off both, since Kill picks between them at random.
  debrisMissing = !debris || !altDebris;
  if (isPlayer) {
    if (GameManager* gm = GameManager::Instance()) {
      std::vector<Renderer*> renderers;
      for (const Ref<Renderer>& r : paintable) renderers.push_back(r.get());
      gm->AssignRenderers(renderers);
    }
  }
}

// Runs at the start of each pooled life and clears what the last one left behind. Whether the car
// carries an item is drawn anew each time.
void MyCollision::OnEnable() {
  shrunken = false;
  gameObject().SetLayer(origLayer);
  isDone = false;
  nextDamage = 0.f;
  hitpoints = initHitpoints;
  giveItem = world().random().Value() < kItemChance;
  if (blinking) {
    // Deactivated mid-blink: the new life starts fully shown.
    Blink(true);
    blinking = false;
  }
  // Emptied first, or each reuse of the car would add the same parts again.
  myParts.clear();
  for (const Ref<Renderer>& r : paintable) {
    if (Renderer* rend = r.get()) myParts.emplace_back(&rend->gameObject());
  }
}

void MyCollision::Update() {
  if (blinking) {
    const float now = Now();
    if (now >= blinkEnd) {
      Blink(true);
      blinking = false;
    } else {
      // Counts the periods left and shows the body on even ones: 0.25 s left gives 2, shown; 0.15
      // s left gives 1, hidden. The last period is a shown one.
      const int phase = static_cast<int>((blinkEnd - now) / kBlinkPeriod);
      Blink(phase % 2 == 0);
    }
  }
  if (!distGhost) return;
  const GameManager* gm = GameManager::Instance();
  if (!gm) return;
  const Vec3 d = transform().position() - gm->getPlayerPos();
  int want = origLayer;
  // Distance wins over shrinking: a far car is on the ghost layer even when shrunken. Comparing
  // squares saves the root.
  if (glm::dot(d, d) > kFarSquared) {
    want = kGhostLayer;
  } else if (shrunken) {
    want = kDetachedLayer;
  }
  if (gameObject().layer() != want) gameObject().SetLayer(want);
}

void MyCollision::Blink(bool on) {
  for (const Ref<Renderer>& r : paintable) {
    if (Renderer* rend = r.get()) rend->SetEnabled(on);
  }
}

// --- contacts -------------------------------------------------------------------------

// A wreck deactivates its car at once, and the physics tells nothing more about
// a contact once one side has left: so the first of two cars to hear a contact
// acts on it and hands it to the other's damage component, and the other
// skips the engine's own report of the same contact.
void MyCollision::OnCollisionEnter(const Collision& collision) {
  GameObject* other = collision.gameObject;
  if (!other) return;
  const uint64_t frame = world().time().frameCount();
  // Frame and sender must both match, and the mark is used up at once, so a further contact in the
  // same frame still counts.
  if (handedFrame == frame && handedFrom == other->id()) {
    handedFrame = kNoFrame;
    return;
  }
  Contact(collision);
  if (MyCollision* theirs = other->GetComponent<MyCollision>();
      theirs && theirs != this && theirs->isActiveAndEnabled()) {
    theirs->handedFrom = gameObject().id();
    theirs->handedFrame = frame;
    // The same contact seen from the other side: this car becomes the object hit, and normal and
    // relative velocity are reversed.
    Collision mirror = collision;
    mirror.gameObject = &gameObject();
    mirror.rigidbody = rb.get();
    mirror.collider = nullptr;
    mirror.normal = -collision.normal;
    mirror.relativeVelocity = -collision.relativeVelocity;
    // Goes straight to Contact, so the contact is not handed back again.
    theirs->Contact(mirror);
  }
}

void MyCollision::Contact(const Collision& collision) {
  const GameObject* other = collision.gameObject;
  if (!other || !gameObject().activeInHierarchy()) return;
  const Vec3 d = other->transform.position() - transform().position();
  const float len = glm::length(d);
  // Two objects at the same place have no direction between them; the zero vector avoids a
  // division by zero.
  cPoint = len > 1e-6f ? d / len : Vec3(0.f);
  const int otherLayer = other->layer();
  // This layer hurts whatever the mask says and without the waiting time between hits.
  if (otherLayer == kHurtLayer) {
    Damage(1);
    return;
  }
  // Detached parts and shrunken cars are on this layer; running into them costs nothing.
  if (otherLayer == kDetachedLayer) return;
  if ((mask & LayerBit(otherLayer)) != 0) {
    GameManager* gm = GameManager::Instance();
    // Touching the giant player ends this car at once, whatever hitpoints or waiting time it has
    // left.
    if (gm && gm->isItemActive(items::kGiant) && otherLayer == kPlayerLayer) {
      gm->Explode(0, transform().position());
      Kill();
      return;
    }
    if (shrunken) {
      ShrunkenKill();
      return;
    }
    if (isDone || Now() < nextDamage) return;
    if (!godmode) {
      // Further masked contacts are ignored until this time, so one long scrape does not take a
      // hitpoint per contact.
      nextDamage = Now() + damageRate;
      if (isPlayer) {
        log::Dev("<color=#FF6600>KILLED BY </color> {} (this msg sent by: player)", other->name);
      }
      Damage(1);
      if (countCrash && !shrunken) {
        Pooled(isFrozen ? "iceExplosion" : "debrisExplosion", transform().position());
      }
    }
    // Outside the godmode check, so a car in godmode still knocks props over.
    if (otherLayer == kPropLayer) {
      if (RemoveAnim* anim = other->GetComponent<RemoveAnim>()) anim->GotHit();
    }
  }
  if (isPlayer && godmode) ResetYPos();
}

// Each hit lifts the car a little and takes hitpoints. With two hitpoints, the first hit leaves
// one, and the car blinks and loses a part; the second leads to Kill. Blinking is only for show:
// nextDamage is what spaces the hits.
void MyCollision::Damage(int dmg) {
  if (godmode) return;
  if (Rigidbody* body = rb.get())
    body->AddForce({0.f, kHitUpSpeed, 0.f}, ForceMode::VelocityChange);
  hitpoints -= dmg;
  if (isPlayer) {
    if (GameManager* gm = GameManager::Instance()) {
      if (Shake* shake = gm->cameraShake.get()) shake->ShakeMe(kShakePower, kShakeSeconds);
    }
  }
  if (hitpoints <= 0) {
    Kill();
    return;
  }
  ResetYPos();
  blinking = true;
  blinkEnd = Now() + kBlinkSeconds;
  DetachPart();
}

void MyCollision::DetachPart() {
  GameObject* part = myPart.get();
  // The car itself can never be its own loose part.
  if (!part || part == &gameObject()) return;
  myPart = nullptr;  // once per car
  if (destroyDetachedPart) {
    part->SetActive(false);
    return;
  }
  // On this layer Contact ignores the part, so the lost piece cannot wreck a car.
  part->SetLayer(kDetachedLayer);
  part->SetParent(nullptr, true);
  if (!part->GetComponent<Rigidbody>()) part->AddComponent<Rigidbody>();
  if (!part->GetComponent<Collider>()) part->AddComponent<BoxCollider>();
  world().Destroy(part, kDetachedPartLife);
  Pooled("flash", part->transform.position());
}

// --- wrecks -------------------------------------------------------------------------------

void MyCollision::Kill() {
  if (isDone) return;
  // Set before the effects, so a second kill during these steps returns at once.
  isDone = true;
  hitpoints = 0;
  const Vec3 at = transform().position();
  if (isPlayer) {
    if (!shrunken) BreakApart();
  } else if (!debrisMissing && !shrunken) {
    const bool alt = world().random().Value() < kAltDebrisChance;
    if (const GameObject* wreck = (alt ? altDebris : debris).get()) LeaveDebris(*wreck, false);
  }
  GameManager* gm = GameManager::Instance();
  if (gm && countCrash) {
    // Only this ending also reports where the crash happened; the others that count a crash pass
    // no position.
    gm->CarCrash();
    gm->CarCrash(at);
  }
  if (gm && swat) gm->ScheduleNextSwat();
  // A shrunken car leaves neither an explosion nor an item.
  if (gm && !shrunken) {
    if (explode) gm->Explode(0, at);
    if (giveItem) gm->SpawnItem(at);
  }
  ReturnToPool();
}

void MyCollision::ShrunkenKill() {
  // The end of a shrunken car: a flash takes the place of the wreck, and nothing explodes or
  // drops.
  if (isDone) return;
  isDone = true;
  hitpoints = 0;
  Pooled("flash", transform().position());
  if (GameManager* gm = GameManager::Instance()) {
    if (countCrash) gm->CarCrash();
    if (swat) gm->ScheduleNextSwat();
  }
  ReturnToPool();
}

void MyCollision::KillByExplosion() {
  // A player in godmode survives the blast and is only set back on the ground.
  if (isPlayer && godmode) {
    ResetYPos();
    return;
  }
  if (isDone) return;
  isDone = true;
  hitpoints = 0;
  if (isPlayer) {
    if (!shrunken) BreakApart();
  } else if (!debrisMissing && !shrunken) {
    // Uses the main wreck, never the alternative, and gives it the car's scale. No new explosion
    // starts here, so one blast does not set off the next through this method.
    if (const GameObject* wreck = debris.get()) LeaveDebris(*wreck, true);
  }
  if (GameManager* gm = GameManager::Instance()) {
    if (countCrash) gm->CarCrash();
    if (swat) gm->ScheduleNextSwat();
  }
  ReturnToPool();
}

void MyCollision::ClearKill(bool airStruck) {
  // Clears the car away without a wreck, yet its explosion and item still come, even when it is
  // shrunken.
  if (isDone) return;
  isDone = true;
  hitpoints = 0;
  const Vec3 at = transform().position();
  if (airStruck) {
    const PoolManager* pools = PoolManager::Instance();
    if (const GameObject* strike = pools ? pools->airstrike.get() : nullptr) {
      PlayOneUseEffect(world(), *strike, at);
    }
  }
  if (GameManager* gm = GameManager::Instance()) {
    if (countCrash) gm->CarCrash();
    if (swat) gm->ScheduleNextSwat();
    if (explode) gm->Explode(0, at);
    if (giveItem) gm->SpawnItem(at);
  }
  ReturnToPool();
}

void MyCollision::SilentKill() {
  // Only the crash count learns of this end: no effect, no item and no next swat.
  if (isDone) return;
  isDone = true;
  hitpoints = 0;
  if (GameManager* gm = GameManager::Instance(); gm && countCrash) gm->CarCrash();
  ReturnToPool();
}

void MyCollision::FreezeKill() {
  // Does not count as a crash, though a swat car still schedules its successor.
  if (isDone) return;
  isDone = true;
  hitpoints = 0;
  if (GameManager* gm = GameManager::Instance(); gm && swat) gm->ScheduleNextSwat();
  const Vec3 at = transform().position();
  Pooled("flash", at);
  if (const GameObject* ice = frozenDebris.get(); ice && !shrunken) {
    if (GameObject* copy = world().Instantiate(*ice, at + tmpFix, transform().rotation())) {
      copy->SetActive(true);
      const Rigidbody* body = rb.get();
      if (Rigidbody* iceBody = copy->GetComponent<Rigidbody>(); iceBody && body) {
        // The ice takes over the car's velocity and so keeps moving the way the car was going.
        iceBody->SetVelocity(body->velocity());
      }
    }
  }
  gameObject().SetActive(false);
}

void MyCollision::LeaveDebris(const GameObject& wreck, bool matchScale) {
  GameObject* copy =
      world().Instantiate(wreck, transform().position() + tmpFix, transform().rotation());
  if (!copy) return;
  const Vec3 scale = transform().localScale();
  // Scaled before activation, so the wreck is never active at the wrong size.
  if (matchScale && scale != Vec3(1.f)) copy->transform.SetLocalScale(scale);
  copy->SetActive(true);
}

// The player's car flies apart: every body part becomes its own tumbling piece.
void MyCollision::BreakApart() {
  for (const ObjectRef& r : extraParts) {
    if (GameObject* go = r.get()) go->SetActive(false);
  }
  Random& random = world().random();
  // Worked out once, so all parts get the same push and differ only in their spin.
  const Vec3 push = (transform().forward() + upForce) * pushForce;
  for (const ObjectRef& r : myParts) {
    GameObject* part = r.get();
    if (!part || part == &gameObject()) continue;
    part->SetLayer(kWreckLayer);
    // Parts still attached would vanish with the car when it is deactivated at the end of the
    // kill.
    part->SetParent(nullptr, true);
    DestroyAll<TiltTires>(*part);
    DestroyAll<ParticleSystem>(*part);
    Rigidbody* body = part->GetComponent<Rigidbody>();
    if (!body) {
      body = &part->AddComponent<Rigidbody>();
      body->mass = kPartMass;
    }
    body->AddForce(push, ForceMode::VelocityChange);
    const float pick = random.Value();
    Vec3 axis;
    const std::array<int, 4>* spins;
    // 30 percent spin about the up axis, 35 about forward and the remaining 35 about right: a draw
    // of 0.5 lies between 0.3 and 0.65 and picks forward.
    if (pick < kUpAxisChance) {
      axis = transform().up();
      spins = &torquesUp;
    } else if (pick < kUpAxisChance + kForwardAxisChance) {
      axis = transform().forward();
      spins = &torquesForward;
    } else {
      axis = transform().right();
      spins = &torquesRight;
    }
    const float spin = static_cast<float>((*spins)[static_cast<size_t>(random.Range(0, 4))]);
    body->SetAngularVelocity(body->angularVelocity() + axis * spin);
    if (!part->GetComponent<Collider>()) {
      auto& box = part->AddComponent<BoxCollider>();
      if (const MeshRenderer* mr = part->GetComponent<MeshRenderer>(); mr && mr->mesh) {
        box.center = mr->mesh->bounds().center();
        // A flat mesh still gets some thickness: a size of 1 by 0 by 2 becomes 1 by 0.05 by 2.
        box.size = glm::max(mr->mesh->bounds().size(), Vec3(0.05f));
      }
    }
    // A blink may have left this part hidden at the moment of the wreck.
    if (Renderer* rend = part->GetComponent<Renderer>()) rend->SetEnabled(true);
  }
}

// --- states ---------------------------------------------------------------------------------

void MyCollision::ShrinkMe() {
  gameObject().SetLayer(kDetachedLayer);
  shrunken = true;
  // Lowers the hitpoints to one but never raises them.
  hitpoints = std::min(hitpoints, 1);
  Pooled("flash", transform().position());
  transform().SetLocalScale(Vec3(kShrunkScale));
}

void MyCollision::SetGod(bool on) {
  godmode = on;
  transform().SetLocalScale(Vec3(on ? kGiantScale : 1.f));
}

void MyCollision::ResetYPos() {
  Vec3 p = transform().position();
  if (p.y == 0.f) return;
  p.y = 0.f;
  transform().SetPosition(p);
}

void MyCollision::ReturnToPool() {
  gameObject().SetActive(false);
  // Giant or shrunken size must not carry over into the next life.
  transform().SetLocalScale(Vec3(1.f));
}

// --- the end of the run ----------------------------------------------------------------------

void PlayerDeath::OnDisable() {
  // Runs when the object is deactivated, so the kill methods above need no game over call of their
  // own.
  if (!leadsToGameover) return;
  // Leaving with the scene, or swapped for another car, is no wreck.
  if (gameObject().destroyPending()) return;
  GameManager* gm = GameManager::Instance();
  if (!gm || gm->isInProgress()) return;
  gm->GameOver();
}

}  // namespace pursuit
