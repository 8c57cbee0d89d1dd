/*
 * Builds a stage's stock of tiles and records which grid points are covered. Awake places the
 * starter; the first OnEnable works out the removal distance, marks the origin and fills three
 * lists through StorePieces. GetStagePiece then considers special, uncommon and basic tiles in
 * that order. Special and uncommon copies leave their list when taken, while basic ones stay
 * listed and are free again once inactive. Placing a tile, activating it and marking its point are
 * left to the caller.
 */
#include "world/stage_pooler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "game/game_manager.h"
#include "progress/my_utils.h"
#include "vehicles/car_manager.h"

namespace pursuit {

namespace {
StagePooler* gCurrent = nullptr;
World* gCurrentWorld = nullptr;
constexpr float kOrigin = 0.00001f;

bool AtOrigin(float x, float z) { return std::abs(x) < kOrigin && std::abs(z) < kOrigin; }
}  // namespace

StagePooler* StagePooler::current() {
  // The world check keeps a pooler made in one world from being returned while another is current.
  return gCurrentWorld && gCurrentWorld == World::current() ? gCurrent : nullptr;
}

void StagePooler::Awake() {
  gCurrent = this;
  gCurrentWorld = &world();
  GameObject* tmpl = starterPiece.get();
  if (!tmpl) {
    log::Dev("Stage has no starter tile");
    return;
  }
  GameObject* copy = world().Instantiate(*tmpl, Vec3{0.f}, Quat{1.f, 0.f, 0.f, 0.f}, &gameObject());
  if (!copy) return;
  copy->name = "STARTER_GROUND_ZERO";
  copy->SetActive(true);
  starteri = copy;
}

void StagePooler::OnEnable() {
  // Later activations must not store the tiles a second time.
  if (firstActiveDone_) return;
  firstActiveDone_ = true;
  // With the defaults gridSplit() is 1, so d is 66 * 1 * 1.6 = 105.6 and the stored square about
  // 11151. Keeping the square lets it be compared with a squared distance, without a root.
  const float d = static_cast<float>(gridSize * gridSplit()) * 1.6f;
  haivytysEtaisyys = d * d;
  AddGridPoint(0.f, 0.f);
  StorePieces();
  if (CarManager* cars = CarManager::Instance()) cars->UpdateSpecialTileAt();
}

void StagePooler::Update() {
  // Each run starts its uncommon-tile delay anew.
  GameManager* gm = GameManager::Instance();
  const bool started = gm && gm->isGameStarted();
  // Only the change from not started to started sets the delay. runSeen_ drops back when the run
  // is over, so the next start counts again.
  if (started && !runSeen_) SetUncommonTileDelay();
  runSeen_ = started;
}

void StagePooler::OnDestroy() {
  // A newer pooler may already have replaced this one, and its entry must survive.
  if (gCurrent == this) {
    gCurrent = nullptr;
    gCurrentWorld = nullptr;
  }
}

void StagePooler::RemapRefs(RefRemap& remap) {
  remap(starterPiece);
  remap(starteri);
  for (auto* list : {&variousPieces, &uncommonPieces, &uniquePieces, &stagePieces,
                     &uncommonStagePieces, &specialPieces}) {
    for (ObjectRef& r : *list) remap(r);
  }
}

GameObject* StagePooler::MakeCopy(const ObjectRef& tmpl) {
  const GameObject* t = tmpl.get();
  if (!t) return nullptr;
  GameObject* copy = world().Instantiate(*t, Vec3{0.f}, Quat{1.f, 0.f, 0.f, 0.f}, &gameObject());
  if (!copy) return nullptr;
  // Inactive means free to the code that hands out tiles, so a copy is switched off before it is
  // listed.
  copy->SetActive(false);
  // Its bodies now, while the stage is laid, not when it is first placed mid-chase.
  if (PhysicsWorld* physics = PhysicsWorld::Of(world())) physics->Prepare(*copy);
  return copy;
}

void StagePooler::StoreBasic() {
  // Guards against a second fill. A count of zero or less also ends here, as an empty list already
  // satisfies it.
  if (static_cast<int>(stagePieces.size()) >= count) {
    log::Dev("<color=#FF00FFFF>StagePieces already stored. Cancelling...</color>");
    return;
  }
  std::vector<ObjectRef> list;
  list.reserve(static_cast<size_t>(std::max(count, 0)));
  if (!variousPieces.empty()) {
    for (int i = 0; i < count; ++i) {
      // Kinds are drawn with repeats, so one may turn up several times and another not at all;
      // StoreOnce makes one copy per template instead.
      const int kind = world().random().Range(0, static_cast<int>(variousPieces.size()));
      if (GameObject* copy = MakeCopy(variousPieces[static_cast<size_t>(kind)])) list.emplace_back(copy);
    }
  }
  stagePieces = std::move(list);
}

void StagePooler::StoreOnce(std::vector<ObjectRef>& templates, std::vector<ObjectRef>& into) {
  std::vector<ObjectRef> list;
  if (!templates.empty()) {
    // Shuffles the template list itself. The copies follow that order, so taking the first
    // inactive one later gives a random pick without another draw.
    MyUtils::Shuffled(templates, world().random());
    for (const ObjectRef& t : templates) {
      if (GameObject* copy = MakeCopy(t)) list.emplace_back(copy);
    }
  }
  into = std::move(list);
}

void StagePooler::StorePieces() {
  StoreBasic();
  StoreOnce(uncommonPieces, uncommonStagePieces);
  StoreOnce(uniquePieces, specialPieces);
  // Every tile at once plus the starter: the list never grows during play.
  takenGridPoints.reserve(stagePieces.size() + uncommonStagePieces.size() + specialPieces.size() + 2);
}

// Removes the tile from the list as it hands it out, which is what limits these tiles to one use.
// Erasing inside the loop is fine because the function returns straight away.
GameObject* StagePooler::TakeFirstInactive(std::vector<ObjectRef>& list) {
  for (size_t i = 0; i < list.size(); ++i) {
    GameObject* go = list[i].get();
    if (go && !go->activeSelf()) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      return go;
    }
  }
  return nullptr;
}

GameObject* StagePooler::GetStagePiece() {
  World& w = world();
  CarManager* cars = CarManager::Instance();
  const bool specialDue = cars && cars->isSpecialAvailable();
  // Rolled afresh on each call while a special tile is due; a failed roll falls through to the
  // other lists. The generator is not touched when none is due or left.
  if (specialDue && !specialPieces.empty() && w.random().Value() < 0.3f) {
    GameObject* go = TakeFirstInactive(specialPieces);
    if (!go) {
      log::Dev("<color=#FFFF00FF>NO PIECE FOUND</color> (special)");
      return nullptr;
    }
    cars->UpdateSpecialTileAt();
    return go;
  }
  const float sceneTime = static_cast<float>(w.time().sceneTime());
  if (sceneTime > nextUncommonAt && !uncommonStagePieces.empty()) {
    GameObject* go = TakeFirstInactive(uncommonStagePieces);
    if (!go) {
      log::Dev("<color=#FFFF00FF>NO PIECE FOUND</color> (uncommon)");
      return nullptr;
    }
    // Spaces uncommon tiles out: one taken at scene time 20 holds the next back until after 29.
    nextUncommonAt = sceneTime + 9.f;
    return go;
  }
  if (stagePieces.empty()) {
    log::Dev("<color=#FFAA00FF>WARNING: No StagePieces set up. Fixing now...</color> (basic).");
    StoreBasic();
  }
  for (const ObjectRef& r : stagePieces) {
    GameObject* go = r.get();
    // The tile stays listed, so until the caller activates it the next call returns the same one.
    if (go && !go->activeSelf()) return go;
  }
  log::Dev("<color=#FFFF00FF>NO PIECE FOUND</color> (basic). stagePieces: {}", stagePieces.size());
  return nullptr;
}

bool StagePooler::isTaken(float x, float z) const {
  if (AtOrigin(x, z)) return true;
  // Away from the origin the comparison is exact, so callers must add, test and remove a point
  // with identical coordinates.
  return std::find(takenGridPoints.begin(), takenGridPoints.end(), Vec2{x, z}) != takenGridPoints.end();
}

void StagePooler::AddGridPoint(float x, float z) {
  const Vec2 p{x, z};
  // Keeping each point once means a single RemoveGridPoint is enough to free it.
  if (std::find(takenGridPoints.begin(), takenGridPoints.end(), p) == takenGridPoints.end()) {
    takenGridPoints.push_back(p);
  }
}

void StagePooler::RemoveGridPoint(float x, float z) {
  if (AtOrigin(x, z)) return;  // the starter's point stays taken for good
  auto it = std::find(takenGridPoints.begin(), takenGridPoints.end(), Vec2{x, z});
  if (it != takenGridPoints.end()) takenGridPoints.erase(it);
}

void StagePooler::SetUncommonTileDelay() {
  // Uses scene time, the clock GetStagePiece compares against: a run starting at 20 waits until
  // somewhere between 29 and 35.
  nextUncommonAt = static_cast<float>(world().time().sceneTime()) + world().random().Range(9.f, 15.f);
}

size_t StagePooler::storedCount() const {
  return stagePieces.size() + uncommonStagePieces.size() + specialPieces.size();
}

void StagePooler::DestroyStage() {
  latestTileLocation = {0.f, 0.f};
  World& w = world();
  if (GameObject* s = starteri.get()) w.Destroy(s);
  // Emptying the lists after destroying their tiles leaves nothing to hand out and brings
  // storedCount to 0.
  for (auto* list : {&stagePieces, &uncommonStagePieces, &specialPieces}) {
    for (const ObjectRef& r : *list) {
      if (GameObject* go = r.get()) w.Destroy(go);
    }
    *list = {};
  }
  takenGridPoints = {};
  w.Destroy(&gameObject());
}

}  // namespace pursuit
