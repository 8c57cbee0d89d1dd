#pragma once
// What the powerup system keeps about one run: the shuffled table, what is
// carried and what runs, the coin drops and the wandering coins. GameStart
// replaces it whole, so nothing of a run before leaks into the next.
#include <limits>
#include <vector>

#include "engine/core/ref.h"
#include "game/bonus_item.h"

namespace pursuit {

struct ItemRunState {
  // The powerup table in shuffled order; built once per scene.
  std::vector<BonusItem> itemList;
  bool itemsCreated = false;
  // Position in itemList of the carried (or last carried) powerup.
  int currentItem = 0;
  bool itemPicked = false;  // carried and not yet fired
  bool itemActive = false;  // a timed powerup runs
  // Number of the powerup fired last; -1 after wear-off and at run start.
  int currentActiveItem = -1;
  float durationMax = 0.f, durationLeft = 0.f;
  // Game time before which no coin is dropped.
  float nextItemPossibleAt = 0.f;
  int currentCoins = 0;  // coins collected in this run
  int itemsFired = 0;    // powerups fired in this run
  // The dropped-coin pool and the wandering coins now active.
  std::vector<ObjectRef> pooledItems;
  std::vector<ObjectRef> wanderingPowerups;
};

}  // namespace pursuit
