#pragma once
// The endless ground of a stage. The ground is a square grid of tiles laid around
// the player as the car drives and taken away behind it. The pooler sits on the
// stage's root: it places the starter tile at the origin and makes, once, an
// inactive copy of every tile the stage may need. During play no tile is made or
// destroyed; tiles are handed out from these lists and come back by deactivating.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace pursuit {

class StagePooler : public Cloneable<StagePooler> {
 public:
  // The pooler created last (one stage at a time).
  static StagePooler* current();

  ObjectRef starterPiece;   // copied once to the origin
  ObjectRef starteri;       // that copy, "STARTER_GROUND_ZERO"
  std::vector<ObjectRef> variousPieces;   // basic tile kinds
  std::vector<ObjectRef> uncommonPieces;  // each used at most once per stage
  std::vector<ObjectRef> uniquePieces;    // special tiles, at most once per stage
  int count = 36;
  int gridSize = 66;
  int gridSquares = 3;  // side of the neighbourhood a visited tile fills (odd)

  std::vector<ObjectRef> stagePieces;          // the basic copies, listed for good
  std::vector<ObjectRef> uncommonStagePieces;  // uncommon copies not handed out yet
  std::vector<ObjectRef> specialPieces;        // special copies not handed out yet
  std::vector<Vec2> takenGridPoints;           // (x, z) of every active tile
  float haivytysEtaisyys = 100.f;              // squared removal distance
  Vec2 latestTileLocation{0.f};
  float nextUncommonAt = 10.f;  // scene time

  int gridSplit() const { return (gridSquares - 1) / 2; }
  float haivytysEtaisyysPow() const { return haivytysEtaisyys; }

  // An inactive tile to place, or null.
  GameObject* GetStagePiece();
  bool isTaken(float x, float z) const;
  void AddGridPoint(float x, float z);
  void RemoveGridPoint(float x, float z);
  // No uncommon tile for the first 9 to 15 seconds of a run.
  void SetUncommonTileDelay();
  void LatestTileVisited(float x, float z) { latestTileLocation = {x, z}; }
  Vec2 getLatestTileLocation() const { return latestTileLocation; }
  void DestroyStage();
  // Every tile copy the stage owns, placed or not (for checks and tests).
  size_t storedCount() const;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;
  void RemapRefs(RefRemap& remap) override;

 private:
  void StorePieces();
  void StoreBasic();
  void StoreOnce(std::vector<ObjectRef>& templates, std::vector<ObjectRef>& into);
  GameObject* MakeCopy(const ObjectRef& tmpl);
  GameObject* TakeFirstInactive(std::vector<ObjectRef>& list);
  bool firstActiveDone_ = false;
  bool runSeen_ = false;
};

}  // namespace pursuit
