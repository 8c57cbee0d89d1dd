/*
 * Tracks loops of trigger points and rewards a finished one. A player-layer collider marks a
 * Waypoint visited and sets its expiry; WaypointMaster polls the points in Update, and once all
 * count, LoopDone gives the reward, clears them and starts a blink that BlinkStep carries on over
 * later frames. Start stores the material that the blink returns to.
 */
#include "enemies/waypoint.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "game/game_manager.h"
#include "progress/general_manager.h"
#include "world/collision_layers.h"
#include "world/pool_manager.h"
#include "world/stage_populate.h"

namespace pursuit {

namespace {
float Now(const Component& c) { return static_cast<float>(c.world().time().time()); }
}  // namespace

void Waypoint::Awake() { visited = false; }

void Waypoint::Update() {
  if (visited && Now(*this) > visitWearsOffAt) visited = false;
}

void Waypoint::OnTriggerEnter(Collider& other) {
  if (other.gameObject().layer() == kPlayerLayer) PlayerEntered();
}

void Waypoint::PlayerEntered() {
  // Touching a visited point again does not extend its time: entered at 10 s with a delay of 8, it
  // wears off after 18 s even if touched at 15 s.
  if (visited) return;
  visited = true;
  visitWearsOffAt = Now(*this) + static_cast<float>(maxDelay);
}

bool AllVisited(const std::vector<Ref<Waypoint>>& points) {
  // Without this an empty list would pass the loop below and count as done every frame.
  if (points.empty()) return false;
  for (const Ref<Waypoint>& p : points) {
    const Waypoint* w = p.get();
    // A reference that yields null counts as unvisited, so the loop cannot complete while it does.
    if (!w || !w->isVisited()) return false;
  }
  return true;
}

void ResetAll(const std::vector<Ref<Waypoint>>& points) {
  for (const Ref<Waypoint>& p : points) {
    if (Waypoint* w = p.get()) w->Reset();
  }
}

void WaypointMaster::RemapRefs(RefRemap& remap) {
  remap(waypoints);
  remap(stagePopulate);
  remap(rendi);
}

void WaypointMaster::Start() {
  if (const Renderer* r = rendi.get()) origMat = r->sharedMaterial;
}

void WaypointMaster::Paint(const MaterialPtr& material) {
  if (Renderer* r = rendi.get()) r->SetMaterial(material);
}

void WaypointMaster::Update() {
  const float now = Now(*this);
  if (signal_) BlinkStep(now);
  if (AllVisited(waypoints)) LoopDone();
}

void WaypointMaster::LoopDone() {
  if (StagePopulate* special = stagePopulate.get()) special->SpecialTileSolved();
  wayPointsDone = 0;
  ++loopsDone;
  // Points left visited would complete the loop again on the next frame.
  ResetAll(waypoints);
  signal_ = true;
  godPhase_ = false;
  blinkEnds_ = Now(*this) + kBlinkTime;
  nextBlink_ = Now(*this);
  GameManager* gm = GameManager::Instance();
  // The rally flag wins: with both flags set, no vehicle is unlocked.
  if (rallyAchievement) {
    if (gm) gm->ReportAchievement(kRallyAchievement);
  } else if (unlockVehicle) {
    GeneralManager* general = GeneralManager::Instance();
    if (general && !general->isUnlocked(unlockName)) {
      general->Unlock(unlockName);
      if (gm) gm->NameTimer(unlockName + " UNLOCKED", 1.4f);
    }
  }
}

void WaypointMaster::BlinkStep(float now) {
  // The end is tested before the swap, so the original material returns whichever phase was
  // showing. At the default rate, 0.55 s holds at most 7 swaps.
  if (now >= blinkEnds_) {
    signal_ = false;
    Paint(origMat);
    if (explodeWhenDone) {
      if (PoolManager* pools = PoolManager::Instance()) {
        pools->RespawnPooled("explosionLarge", transform().position() + Vec3(0.f, 1.f, 0.f));
      }
      gameObject().SetActive(false);
    }
    return;
  }
  if (now < nextBlink_) return;
  nextBlink_ = now + blinkRate;
  godPhase_ = !godPhase_;
  const GameManager* gm = GameManager::Instance();
  // Without a manager or its material both phases paint the original, and no blink shows.
  Paint(godPhase_ && gm && gm->godMat ? gm->godMat : origMat);
}

}  // namespace pursuit
