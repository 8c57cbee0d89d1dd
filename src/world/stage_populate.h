#pragma once
// One stage tile. It notices when the player enters it and fills the free grid
// places around itself from the stage's pooler; it takes itself away when it lies
// too far from the tile the player entered last. A tile may be a special location
// that the game manager lists and announces, may hide decoration at random, and
// may show some objects only late in a run.
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace pursuit {

class StagePooler;

class StagePopulate : public Cloneable<StagePopulate> {
 public:
  bool starterPiece = false;  // never removed; fills its neighbourhood on its first frame
  bool specialEncounter = false;
  std::string specialID = "TILE_NAME";
  bool waitForVisit = false;  // kept until visited or `waitingTime` has passed
  int waitingTime = 10;
  float waitingEndsAt = 0.f;
  bool visited = false;
  std::vector<ObjectRef> allChildren;     // re-placed and re-activated on each use
  std::vector<ObjectRef> altObjects;      // each hidden with probability 0.5
  std::vector<ObjectRef> specialObjects;  // shown only late in a run
  bool alreadyDone = false;
  bool vapaa = false;
  std::array<int, 4> kulmat{90, 180, -90, 0};
  int specialTimeTreshold = 45;
  std::vector<Vec3> childrenPos;
  std::vector<Quat> childrenRot;
  bool childrenPosSaved = false;
  float nextCheckAt = 0.3f;
  bool starterDone = false;
  bool menuDone = false;
  Vec2 myPos{0.f}, playerPos{0.f};
  bool randomRotation = true;
  ObjectRef menuOnly;  // starter tile: shown only in the stage-selection menu

  void PlayerArrived();
  void DoCheck();
  bool IsPlayerInside() const;
  void Tarkista(float dx, float dz);
  void Create(float dx, float dz);
  void PerObject();
  void SpessuObut(bool show);
  void Destroy();
  void PlayerLeft() { alreadyDone = false; }
  void SpecialTileSolved();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override;

 private:
  float Now() const;
  Vec2 TilePos() const;
  bool PlayerPosition(Vec3& out) const;
  StagePooler* Pooler() const;
};

}  // namespace pursuit
