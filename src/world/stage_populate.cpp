/*
 * Spreads the stage around the player, each tile placing the next ones. Update runs DoCheck about
 * every 0.29 s; when the car is found inside, PlayerArrived reports the tile to the pooler and
 * walks the grid places around it, Tarkista testing a place and Create putting a pooled piece
 * there. The pooler's record of taken places is shared by the tiles: Create adds to it and
 * OnDisable removes. Tiles are switched off and on again, so each use begins in OnEnable, from the
 * poses Awake saved.
 */
#include "world/stage_populate.h"

#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/game_manager.h"
#include "world/stage_pooler.h"

namespace pursuit {

float StagePopulate::Now() const { return static_cast<float>(world().time().time()); }

// The ground position: world z ends up in the result's y, which is why callers pass p.y where a z
// is meant.
Vec2 StagePopulate::TilePos() const {
  const Vec3 p = transform().position();
  return {p.x, p.z};
}

StagePooler* StagePopulate::Pooler() const { return StagePooler::current(); }

bool StagePopulate::PlayerPosition(Vec3& out) const {
  if (GameManager* gm = GameManager::Instance()) {
    out = gm->playerPos();
    return true;
  }
  // Without a game manager (the stage menu's preview, tools) the tagged car counts.
  if (GameObject* car = world().FindWithTag("Player")) {
    out = car->transform.position();
    return true;
  }
  return false;
}

void StagePopulate::Awake() {
  // Set pieces move their parts freely; each reuse starts them where they began.
  childrenPos.clear();
  childrenRot.clear();
  for (const ObjectRef& r : allChildren) {
    GameObject* go = r.get();
    // A missing child still gets an entry, so index i means the same child in all three lists.
    childrenPos.push_back(go ? go->transform.localPosition() : Vec3{0.f});
    childrenRot.push_back(go ? go->transform.localRotation() : Quat{1.f, 0.f, 0.f, 0.f});
  }
  childrenPosSaved = true;
  if (starterPiece) {
    GameManager* gm = GameManager::Instance();
    if (gm && !gm->isMainMenuPhase()) {
      if (GameObject* m = menuOnly.get()) m->SetActive(false);
      menuDone = true;
    }
  }
}

void StagePopulate::OnEnable() {
  starterDone = false;
  alreadyDone = false;
  visited = false;
  const float now = Now();
  nextCheckAt = now + 0.29f;
  waitingEndsAt = now + static_cast<float>(waitingTime);
  // Comes before PerObject and SpessuObut: it switches the children on, and run later it would
  // undo their hiding.
  if (childrenPosSaved) {
    for (size_t i = 0; i < allChildren.size() && i < childrenPos.size(); ++i) {
      if (GameObject* go = allChildren[i].get()) {
        go->transform.SetLocalPosition(childrenPos[i]);
        go->transform.SetLocalRotation(childrenRot[i]);
        go->SetActive(true);
      }
    }
  }
  if (!altObjects.empty()) PerObject();
  if (!specialObjects.empty()) {
    GameManager* gm = GameManager::Instance();
    // Strictly later than the threshold: at exactly 45 the objects are still hidden, as they are
    // without a game manager.
    SpessuObut(gm && gm->run().myTime > static_cast<float>(specialTimeTreshold));
  }
  if (specialEncounter) {
    if (GameManager* gm = GameManager::Instance()) gm->AddSpecialToList(gameObject(), specialID);
  }
}

void StagePopulate::OnDisable() {
  if (GameManager* gm = GameManager::Instance()) gm->RemoveSpecialFromList(gameObject());
  if (StagePooler* pooler = Pooler()) {
    // The place is freed by position, so a tile must not be moved before it is switched off.
    const Vec2 p = TilePos();
    pooler->RemoveGridPoint(p.x, p.y);
  }
  alreadyDone = false;
}

void StagePopulate::Update() {
  GameManager* gm = GameManager::Instance();
  if (starterPiece) {
    if (!starterDone) {
      starterDone = true;
      PlayerArrived();
    }
    if (!menuDone && gm) {
      if (GameObject* m = menuOnly.get()) m->SetActive(gm->isStageMenuPhase());
      if (gm->run().gameStarted) {
        if (GameObject* m = menuOnly.get()) m->SetActive(false);
        menuDone = true;
      }
    }
  }
  // After game over tiles neither spread nor retire; the starter's menu work above still runs.
  if (gm && gm->isGameOver()) return;
  const float now = Now();
  if (now > nextCheckAt) {
    // Counted from now, so a long frame costs one check and no catching up.
    nextCheckAt = now + 0.29f;
    DoCheck();
  }
}

void StagePopulate::DoCheck() {
  StagePooler* pooler = Pooler();
  if (!starterPiece && pooler) {
    if (!waitForVisit || visited) {
      myPos = TilePos();
      playerPos = pooler->getLatestTileLocation();
      const Vec2 d = myPos - playerPos;
      // Both sides are squares, which spares a root: a tile 132 off in x and 66 in z gives 17424 +
      // 4356 = 21780.
      if (d.x * d.x + d.y * d.y > pooler->haivytysEtaisyysPow()) {
        Destroy();
        return;
      }
    } else if (Now() > waitingEndsAt) {
      waitForVisit = false;
    }
  }
  const bool inside = IsPlayerInside();
  if (!alreadyDone && inside) PlayerArrived();
  // Leaving re-arms the tile, so coming back fills places that were freed meanwhile.
  if (alreadyDone && !inside) alreadyDone = false;
}

bool StagePopulate::IsPlayerInside() const {
  Vec3 car;
  if (!PlayerPosition(car)) return false;
  StagePooler* pooler = Pooler();
  // Whole-number halving: 66 gives 33, so a car 32.9 off on both axes is inside and one exactly 33
  // off is not. Height does not count.
  const float half = static_cast<float>((pooler ? pooler->gridSize : 66) / 2);
  const Vec3 me = transform().position();
  return std::abs(car.x - me.x) < half && std::abs(car.z - me.z) < half;
}

void StagePopulate::PlayerArrived() {
  if (alreadyDone) return;
  alreadyDone = true;
  visited = true;
  if (specialEncounter) {
    if (GameManager* gm = GameManager::Instance()) gm->SpecialEncounter(specialID);
  }
  StagePooler* pooler = Pooler();
  if (!pooler) return;
  const Vec2 me = TilePos();
  pooler->LatestTileVisited(me.x, me.y);
  const int split = pooler->gridSplit();
  const float size = static_cast<float>(pooler->gridSize);
  // With a split of 1 and a size of 66 the offsets are -66, 0 and 66 on each axis: nine places,
  // the tile's own among them.
  for (int i = -split; i <= split; ++i) {
    for (int j = -split; j <= split; ++j) {
      // The answer comes back through vapaa, so Create must directly follow the test of the same
      // offset.
      Tarkista(static_cast<float>(i) * size, static_cast<float>(j) * size);
      if (vapaa) Create(static_cast<float>(i) * size, static_cast<float>(j) * size);
    }
  }
}

void StagePopulate::Tarkista(float dx, float dz) {
  StagePooler* pooler = Pooler();
  const Vec2 me = TilePos();
  vapaa = pooler && !pooler->isTaken(me.x + dx, me.y + dz);
}

void StagePopulate::Create(float dx, float dz) {
  StagePooler* pooler = Pooler();
  if (!pooler) return;
  GameObject* piece = pooler->GetStagePiece();
  // Without a piece the place stays unmarked, and a later arrival tries it again.
  if (!piece) return;
  const Vec3 at = transform().position() + Vec3{dx, 0.f, dz};
  Quat turn{1.f, 0.f, 0.f, 0.f};
  if (randomRotation) {
    // Drawn from the world's own generator: an added or dropped draw shifts the later ones and
    // changes a seeded run.
    const int k = world().random().Range(0, static_cast<int>(kulmat.size()));
    turn = QuatFromEuler({0.f, static_cast<float>(kulmat[static_cast<size_t>(k)]), 0.f});
  }
  // Placed before it is switched on, so whatever its OnEnable starts finds it at the new position.
  piece->transform.SetPositionAndRotation(at, turn);
  piece->SetActive(true);
  const int gx = static_cast<int>(at.x / static_cast<float>(pooler->gridSize));
  const int gz = static_cast<int>(at.z / static_cast<float>(pooler->gridSize));
  // Short enough for the string's own buffer: naming a tile allocates nothing.
  char buf[32];
  // At most 6 + 11 + 1 + 11 = 29 characters with 32-bit ints, so the name is not cut and n stays
  // within buf.
  const int n = std::snprintf(buf, sizeof buf, "stage_%d_%d", gx, gz);
  piece->name.assign(buf, static_cast<size_t>(n > 0 ? n : 0));
  pooler->AddGridPoint(at.x, at.z);
}

// Only hides: an object hidden in an earlier use comes back through OnEnable if allChildren lists
// it too.
void StagePopulate::PerObject() {
  for (const ObjectRef& r : altObjects) {
    if (GameObject* go = r.get(); go && world().random().Value() < 0.5f) go->SetActive(false);
  }
}

void StagePopulate::SpessuObut(bool show) {
  for (const ObjectRef& r : specialObjects) {
    if (GameObject* go = r.get()) go->SetActive(show);
  }
}

// Switches the tile off and keeps the object for reuse; OnDisable then gives its grid place back.
void StagePopulate::Destroy() { gameObject().SetActive(false); }

void StagePopulate::SpecialTileSolved() {
  if (!specialEncounter) return;
  log::Dev("{} solved.", specialID);
  if (GameManager* gm = GameManager::Instance()) gm->RemoveSpecialFromList(gameObject());
}

// A new ObjectRef field has to be added here as well. The saved poses are plain values matched by
// index and need no remapping.
void StagePopulate::RemapRefs(RefRemap& remap) {
  for (auto* list : {&allChildren, &altObjects, &specialObjects}) {
    for (ObjectRef& r : *list) remap(r);
  }
  remap(menuOnly);
}

}  // namespace pursuit
