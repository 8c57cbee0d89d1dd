// What each powerup does when it is fired (ItemSettings), and the game
// manager's side of its end: the flags, layer, skin and visibility of the car
// that the wear-off gives back. Also the effects the game manager performs for
// stage objects: warp zones, the speed-boost lane, the missile barrage, the
// beach ball's drop, and hiding and re-skinning the car.
#include <string>

#include "effects/auto_jump.h"
#include "effects/drone_ctrl.h"
#include "enemies/cop_ai.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"
#include "engine/render/trail_renderer.h"
#include "game/game_manager.h"
#include "vehicles/my_collision.h"
#include "world/collision_layers.h"
#include "world/pool_manager.h"

namespace pursuit {

namespace {

// Where the drone waits when fired: up and to the world's right of the car.
constexpr Vec3 kDroneOffset{13.f, 10.f, 0.f};
constexpr float kWreckingBallBehind = 10.f;
constexpr float kPoisonDizzy = 2.5f;
constexpr float kSlowmoSeconds = 5.f, kWarpDriveSeconds = 10.f;
constexpr float kWarpEntryWait = 0.9f;
constexpr float kBarrageWait = 2.6f, kBarrageRate = 0.3f;
constexpr int kBarrageBombs = 4;
constexpr float kBarrageAhead = 25.f;
constexpr float kBeachBallAhead = 20.f, kBeachBallUp = 40.f;
constexpr Vec3 kBeachBallPark{0.f, -888.f, 0.f};

void Pooled(const char* name, Vec3 at) {
  if (PoolManager* pools = PoolManager::Instance()) pools->RespawnPooled(name, at);
}

const PoolManager* Pools() { return PoolManager::Instance(); }

// The object a template field of the pool manager holds, or none.
const GameObject* PoolTemplate(ObjectRef PoolManager::*field) {
  const PoolManager* pools = Pools();
  return pools ? (pools->*field).get() : nullptr;
}

Vec3 Flat(Vec3 p) { return {p.x, 0.f, p.z}; }

// Slicks or puddles at the car, the first at once and one every `rate` seconds.
Routine LayPatches(GameManager& gm, ObjectRef PoolManager::*field, int count, float rate,
                   const char* what) {
  for (int i = 0; i < count; ++i) {
    if (i > 0) co_await WaitSeconds{rate};
    const GameObject* patch = PoolTemplate(field);
    if (!patch) {
      log::Dev("{}: its patch is not built yet", what);
      co_return;
    }
    if (GameObject* copy = gm.world().Instantiate(*patch, Flat(gm.getPlayerPos()), kQuatIdentity))
      copy->SetActive(true);
  }
}

// The warp portal's entry: the car vanishes, and a moment later the zone opens.
Routine WarpEntry(GameManager& gm) {
  if (GameObject* car = gm.player.get()) car->SetLayer(kAirLayer);
  gm.PlayerVisibility(false);
  co_await WaitSeconds{kWarpEntryWait};
  if (GameObject* zone = gm.run().warpZone.get()) zone->SetActive(true);
}

// Target bombs ahead of the car, spread across its way.
Routine Barrage(GameManager& gm) {
  for (int i = 0; i < kBarrageBombs; ++i) {
    co_await WaitSeconds{kBarrageRate};
    const GameObject* bomb = PoolTemplate(&PoolManager::targetWBomb);
    const GameObject* car = gm.getPlayerTransform(true);
    if (!bomb || !car) co_return;
    const Transform& t = car->transform;
    const float side = static_cast<float>(gm.world().random().Range(-10, 10));
    const Vec3 at = Flat(t.position() + t.right() * side + t.forward() * kBarrageAhead);
    if (GameObject* copy = gm.world().Instantiate(*bomb, at, kQuatIdentity)) copy->SetActive(true);
  }
}

Routine BarrageWait(GameManager& gm) {
  co_await WaitSeconds{kBarrageWait};
  gm.StartRoutine(Barrage(gm));
}

}  // namespace

// --- firing ------------------------------------------------------------------------------

GameObject* GameManager::CopyEffect(const GameObject* effect, Vec3 position, Quat rotation,
                                    const char* what) {
  if (!effect) {
    log::Dev("powerup {}: its effect object is not built yet", what);
    return nullptr;
  }
  GameObject* copy = world().Instantiate(*effect, position, rotation);
  if (copy) copy->SetActive(true);
  return copy;
}

void GameManager::EachEnemy(void (*act)(GameObject& enemy, GameManager& gm)) {
  // A wreck takes the pursuer off the registry: walk a copy.
  enemyWalk_.clear();
  for (const ObjectRef& r : activeEnemies) {
    if (GameObject* go = r.get()) enemyWalk_.push_back(go);
  }
  for (GameObject* enemy : enemyWalk_) {
    if (enemy->activeInHierarchy()) act(*enemy, *this);
  }
}

void GameManager::ItemSettings(int index) {
  run_.currentActiveItem = index;
  GameObject* car = player.get();
  const Vec3 at = getPlayerPos();
  const Quat turn = car ? car->transform.rotation() : kQuatIdentity;
  MyCollision* damage = car ? car->GetComponent<MyCollision>() : nullptr;
  switch (index) {
    case 0:  // giant
      Godmode(true);
      break;
    case 1:  // airstrike
      KillEnemies();
      break;
    case 2:  // freeze!
      EachEnemy([](GameObject& e, GameManager&) {
        if (MyCollision* c = e.GetComponent<MyCollision>()) c->FreezeKill();
      });
      break;
    case 3:  // drone
      if (GameObject* d = drone.get()) {
        DroneCtrl* ctrl = d->GetComponent<DroneCtrl>();
        if (ctrl) ctrl->Reset();
        d->transform.SetPosition(at + kDroneOffset);
        d->SetActive(true);
        if (ctrl) ctrl->SetMaster(car);
      } else {
        log::Dev("powerup drone: this scene has no drone");
      }
      break;
    case 4:  // shrink 'em!
      EachEnemy([](GameObject& e, GameManager&) {
        if (MyCollision* c = e.GetComponent<MyCollision>()) c->ShrinkMe();
      });
      break;
    case 5: {  // wrecking ball
      const Vec3 behind = car ? at - car->transform.forward() * kWreckingBallBehind : at;
      CopyEffect(wreckingBall.get(), behind, kQuatIdentity, "wrecking ball");
      break;
    }
    case 6:  // bomb
      StrongBomb(at);
      break;
    case 7:  // oil
      StartRoutine(LayPatches(*this, &PoolManager::oil, kOilSlicks, kOilRate, "oil"));
      break;
    case 8:  // slowmo
      BulletTime(kSlowmoSeconds);
      break;
    case 9:  // laser
      CopyEffect(PoolTemplate(&PoolManager::laser), at, kQuatIdentity, "laser");
      break;
    case 10:  // amok: untouchable at normal size, driving itself flat out
      CopyEffect(PoolTemplate(&PoolManager::godmodeParticle), at, kQuatIdentity, "amok sparkle");
      if (damage) damage->godmode = true;
      CopyEffect(PoolTemplate(&PoolManager::amok), at, kQuatIdentity, "amok");
      run_.amok = true;
      break;
    case 11:  // ghost
      if (const PoolManager* pools = Pools()) ChangePlayerMat(pools->ghostMat);
      if (car) car->SetLayer(kAirLayer);
      CopyEffect(PoolTemplate(&PoolManager::ghostmodeParticle), at, kQuatIdentity, "ghost");
      break;
    case 12:  // grid
      CopyEffect(PoolTemplate(&PoolManager::laserGrid), at, kQuatIdentity, "grid");
      break;
    case 13:  // flamer
      CopyEffect(PoolTemplate(&PoolManager::flamer), at, kQuatIdentity, "flamer");
      break;
    case 14:  // radar
      run_.useRadar = true;
      break;
    case 15:  // beam 'em up
      BeamEnemies();
      break;
    case 16:  // glue
      StartRoutine(LayPatches(*this, &PoolManager::glue, kGluePuddles, kGlueRate, "glue"));
      break;
    case 17:  // warp drive
      CopyEffect(warpDriveCam.get(), at, turn, "warp drive");
      BulletTime(kWarpDriveSeconds);
      WarpDriveFX(true);
      break;
    case 18: {  // transformer: the car becomes the helicopter
      run_.transformer = true;
      if (car) car->SetLayer(kAirLayer);
      DestroyTransformer();
      GameObject* body =
          CopyEffect(PoolTemplate(&PoolManager::transformer), at, turn, "transformer");
      run_.cachedTransformer = body;
      helicopterMesh = body && !body->children().empty() ? body->children().front() : nullptr;
      PlayerVisibility(false);
      TrailVisibility(false);
      break;
    }
    case 19:    // blade
    case 20: {  // electro: both stand where their template says
      const GameObject* t = PoolTemplate(index == 19 ? &PoolManager::blade : &PoolManager::electro);
      CopyEffect(t, t ? t->transform.position() : at, t ? t->transform.rotation() : kQuatIdentity,
                 index == 19 ? "blade" : "electro");
      break;
    }
    case 21:  // poison!
      EachEnemy([](GameObject& e, GameManager&) {
        Pooled("ghostExplosion", e.transform.position());
        if (CopAI* ai = e.GetComponent<CopAI>()) ai->MakeDizzy(kPoisonDizzy);
      });
      break;
    case 22:  // circle
      CopyEffect(PoolTemplate(&PoolManager::circle), at, kQuatIdentity, "circle");
      break;
    case 23:  // clones
      CopyEffect(PoolTemplate(&PoolManager::clones), at, kQuatIdentity, "clones");
      break;
    case 24:  // fear
      run_.fear = true;
      break;
    case 25:  // decoy
      if (Pools()) CopyEffect(PoolTemplate(&PoolManager::decoy), at, turn, "decoy");
      break;
    case 26:  // auto jump
      AutoJump(true);
      break;
    case 27:  // pillars: laid while it runs (PillarStep)
      run_.nextPillar = 0.f;
      break;
    default:
      log::Dev("powerup {} has no effect", index);
      break;
  }
}

void GameManager::Godmode(bool on) {
  Pooled("ghostExplosion", getPlayerPos());
  GameObject* car = player.get();
  if (MyCollision* damage = car ? car->GetComponent<MyCollision>() : nullptr) damage->SetGod(on);
}

void GameManager::AutoJump(bool on) {
  // The car's own jumper; a car made without one cannot jump.
  GameObject* car = player.get();
  if (auto* jumper = car ? car->GetComponent<pursuit::AutoJump>() : nullptr) jumper->activated = on;
}

// --- while a powerup runs ----------------------------------------------------------------

void GameManager::TakeDownRadar() {
  for (const ObjectRef& r : run_.radarArrows) {
    if (GameObject* arrow = r.get()) arrow->SetActive(false);
  }
  run_.radarArrows.clear();
}

void GameManager::RadarStep() {
  TakeDownRadar();
  if (!run_.useRadar) return;
  PoolManager* pools = PoolManager::Instance();
  const GameObject* car = player.get();
  if (!pools || !car) return;
  const Vec3 from = car->transform.position();
  for (const ObjectRef& r : activeEnemies) {
    const GameObject* enemy = r.get();
    if (!enemy) continue;
    GameObject* arrow = pools->GetPooled("radar");
    if (!arrow) break;  // the rest get none this frame
    Vec3 to = enemy->transform.position() - from;
    to.y = 0.f;
    const Quat look = glm::dot(to, to) > 1e-6f ? LookRotation(glm::normalize(to)) : kQuatIdentity;
    arrow->transform.SetPositionAndRotation(from, look);
    arrow->SetActive(true);
    run_.radarArrows.emplace_back(arrow);
  }
}

void GameManager::PillarStep() {
  if (!isItemActive(items::kPillars) || run_.gameOver) return;
  const float now = gameTime();
  if (now < run_.nextPillar) return;
  run_.nextPillar = now + run_.pillarRate;
  const GameObject* at = getPlayerTransform(true);
  if (!at) return;
  if (PoolManager* pools = PoolManager::Instance()) {
    pools->RespawnPooled("pillar", at->transform.position(), at->transform.rotation());
  }
}

// --- the wear-off ----------------------------------------------------------------------------

void GameManager::DestroyTransformer() {
  if (GameObject* body = run_.cachedTransformer.get()) world().Destroy(body);
  run_.cachedTransformer = nullptr;
  helicopterMesh = nullptr;
}

void GameManager::EndTimedEffects() {
  run_.transformer = false;
  AutoJump(false);
  run_.useRadar = false;
  TakeDownRadar();
  Godmode(false);
  run_.amok = false;
  run_.fear = false;
  RestorePlayerMat();
}

// --- the car's visibility and skin ----------------------------------------------------------

void GameManager::PlayerVisibility(bool on) {
  for (const Ref<Renderer>& r : visibilityParts) {
    if (Renderer* renderer = r.get()) renderer->SetEnabled(on);
  }
}

void GameManager::TrailVisibility(bool on) {
  GameObject* car = player.get();
  if (!car) return;
  for (GameObject* child : car->children()) {
    if (child->GetComponent<TrailRenderer>()) child->SetActive(on);
  }
}

void GameManager::ChangePlayerMat(const MaterialPtr& m) {
  if (!m) return;
  // The car's own materials are kept the first time, so the wear-off can give
  // them back whatever skin came in between.
  if (!run_.reskinned) {
    run_.ownMats.clear();
    for (const Ref<Renderer>& r : playerRends) {
      const Renderer* renderer = r.get();
      run_.ownMats.push_back(renderer ? renderer->sharedMaterial : nullptr);
    }
    run_.reskinned = true;
  }
  for (const Ref<Renderer>& r : playerRends) {
    if (Renderer* renderer = r.get()) {
      renderer->SetMaterial(m);
    } else {
      log::Dev("ChangePlayerMat: a renderer of the car is missing");
    }
  }
}

void GameManager::RestorePlayerMat() {
  if (!run_.reskinned) return;
  for (size_t i = 0; i < playerRends.size() && i < run_.ownMats.size(); ++i) {
    if (Renderer* renderer = playerRends[i].get(); renderer && run_.ownMats[i]) {
      renderer->SetMaterial(run_.ownMats[i]);
    }
  }
  run_.ownMats.clear();
  run_.reskinned = false;
}

// --- warp zones -------------------------------------------------------------------------------

void GameManager::EnterWarpZone(bool status) {
  if (status && !run_.inWarpZone) ++run_.warpsEntered;
  if (!run_.inWarpZone && !warpZones.empty()) {
    run_.warpIndex =
        run_.warpIndex + 1 >= static_cast<int>(warpZones.size()) ? 0 : run_.warpIndex + 1;
    run_.warpZone = warpZones[static_cast<size_t>(run_.warpIndex)];
  }
  run_.inWarpZone = status;
  WarpDriveFX(false);
  if (const GameObject* at = getPlayerTransform(true)) Pooled("flash", at->transform.position());
  ItemWearOffSilent();
  RegulateTime();
  if (status) {
    ForBothCanvases([](CanvasMenu& c) { c.TogglePauseButton(false); });
    StartRoutine(WarpEntry(*this));
    return;
  }
  if (!run_.gameOver) ForBothCanvases([](CanvasMenu& c) { c.TogglePauseButton(true); });
  PlayerVisibility(true);
  // The ordinary wear-off runs on the next frame and puts the car back together.
  run_.itemActive = true;
  if (GameObject* zone = run_.warpZone.get()) zone->SetActive(false);
}

// --- stage objects' effects --------------------------------------------------------------------

void GameManager::GiveSpeedBoost(float seconds) {
  run_.speedBoostEnds = gameTime() + seconds;
  Pooled("turbolane", getPlayerPos());
}

bool GameManager::isSpeedBoost() const { return gameTime() < run_.speedBoostEnds; }

void GameManager::PrepareBombing(Component& silo) { silo.StartRoutine(BarrageWait(*this)); }

// --- the run's start and its beach ball ---------------------------------------------------------

void GameManager::StartEffects() {
  // The effects' state was reset with the rest of the run (GameStart).
  run_.radarArrows.reserve(16);
  const GameObject* ball = beachBall.get();
  if (!ball) {
    // The beach ball comes with the jumps and tricks; without one there is no drop.
    log::Dev("beach ball: not built yet, no drop this run");
    return;
  }
  GameObject* copy = world().Instantiate(*ball, kBeachBallPark, kQuatIdentity);
  if (!copy) return;
  copy->SetActive(false);
  // Its body now, not when it drops in the middle of a chase.
  if (PhysicsWorld* physics = PhysicsWorld::Of(world())) physics->Prepare(*copy);
  run_.bBall = copy;
  const int wait = world().random().Range(30, 90);
  Invoke("DropBeachBall", static_cast<float>(wait), [this] { DropBeachBall(); });
}

void GameManager::DropBeachBall() {
  GameObject* ball = run_.bBall.get();
  const GameObject* car = player.get();
  if (run_.gameOver || !run_.gameStarted || !ball || !car) return;
  const Transform& t = car->transform;
  ball->transform.SetPositionAndRotation(
      t.position() + t.forward() * kBeachBallAhead + kVecUp * kBeachBallUp,
      QuatFromEuler({world().random().Range(0.f, 360.f), world().random().Range(0.f, 360.f),
                     world().random().Range(0.f, 360.f)}));
  ball->SetActive(true);
}

}  // namespace pursuit
