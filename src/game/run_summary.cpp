/*
 * Gathers a session's report by sampling the running world and formatting the results as text. The
 * three watchers keep state between their Observe calls, because a scene change replaces the
 * managers they read; RunSummaryFields keeps none and formats the manager present when it is
 * called. A changed serial tells the tile and run counters that they face a new object.
 */
#include "game/run_summary.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "game/game_manager.h"
#include "world/stage_pooler.h"

namespace pursuit::game {

namespace {
const char* PhaseName(MenuPhase phase) {
  switch (phase) {
    case MenuPhase::Title:
      return "title";
    case MenuPhase::Options:
      return "options";
    case MenuPhase::Car:
      return "car";
    case MenuPhase::Stage:
      return "stage";
    case MenuPhase::Game:
      return "game";
    case MenuPhase::Paused:
      return "paused";
  }
  return "?";
}
}  // namespace

void PhaseTrail::Observe(const World& world) {
  std::string now = world.sceneName();
  if (const GameManager* gm = GameManager::Instance())
    now += std::string(":") + PhaseName(gm->menuPhase);
  if (now == last_) return;
  // Compared before last_ is overwritten: coming back from "game:paused" resumes the same run and
  // must not count as a start.
  const bool runStart = now == "game:game" && last_ != "game:paused";
  last_ = now;
  // The size before Add is the index the new entry will get, so this must come before the push.
  if (runStart) runStarts_.push_back(entries_.size());
  Add(std::move(now));
}

void PhaseTrail::Add(std::string entry) {
  entries_.push_back(std::move(entry));
  size_t drop = 0;
  // With starts at 6, 9, 12 and 15, the oldest of the three kept is 9, so entries 0 to 8 go. The
  // cap below may then raise the drop further.
  if (runStarts_.size() > kRunsKept) drop = runStarts_[runStarts_.size() - kRunsKept];
  if (entries_.size() - drop > kEntriesKept) drop = entries_.size() - kEntriesKept;
  if (drop > 0) {
    entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(drop));
    std::vector<size_t> kept;
    for (size_t start : runStarts_) {
      // Indices shift with the erased front: after a drop of 9, the starts 9, 12 and 15 become 0,
      // 3 and 6. A start that was itself dropped is forgotten.
      if (start >= drop) kept.push_back(start - drop);
    }
    runStarts_ = std::move(kept);
    dropped_ = true;
  }
  Rebuild();
}

void PhaseTrail::Rebuild() {
  trail_ = dropped_ ? "..." : "";
  for (const std::string& e : entries_) {
    if (!trail_.empty()) trail_ += '>';
    trail_ += e;
  }
}

void TileCount::Observe(const World&) {
  const StagePooler* pooler = StagePooler::current();
  if (!pooler) return;
  if (pooler->serial() != pooler_) {
    pooler_ = pooler->serial();
    cells_.clear();
  }
  const Vec2 at = pooler->getLatestTileLocation();
  // Dividing by the tile size and rounding gives whole grid cells, so small float differences in a
  // location cannot count one tile twice: 131.9 and 132.1 at size 66 both give 2.
  const float size = static_cast<float>(pooler->gridSize > 0 ? pooler->gridSize : 66);
  cells_.insert(
      {static_cast<int>(std::lround(at.x / size)), static_cast<int>(std::lround(at.y / size))});
}

void SessionTally::Observe(const World&) {
  const GameManager* gm = GameManager::Instance();
  if (!gm) return;
  if (gm->serial() != manager_) {
    // The last sample of the old run is all that is left of it, so it is banked before being
    // cleared. On the very first manager this adds an empty run, which changes nothing.
    Close(current_);
    manager_ = gm->serial();
    current_ = {};
  }
  if (!gm->isGameStarted() && !gm->isGameOver()) return;
  current_.time = gm->run().myTime;
  current_.items = gm->run().itemsPickedThisRound;
  current_.wrecks = gm->run().carCrashes;
  current_.warps = gm->run().warpsEntered;
  current_.warpWins = gm->run().warpWins;
  current_.over = gm->isGameOver();
}

void SessionTally::Close(const Run& run) {
  // A run left before its game over does not count as a run, yet its time and counters still enter
  // the totals.
  if (run.over) ++runs_;
  best_ = std::max(best_, run.time);
  items_ += run.items;
  wrecks_ += run.wrecks;
  warps_ += run.warps;
  warpWins_ += run.warpWins;
}

std::string SessionTally::Fields() const {
  // The current run is added on the fly without being closed, so calling this repeatedly counts
  // nothing twice.
  const int runs = runs_ + (current_.over ? 1 : 0);
  return fmt::format("runs={} best={:.3f} items_total={} wrecks_total={} warps={} warp_wins={}",
                     runs, std::max(best_, current_.time), items_ + current_.items,
                     wrecks_ + current_.wrecks, warps_ + current_.warps,
                     warpWins_ + current_.warpWins);
}

std::string RunSummaryFields(const World&) {
  const GameManager* gm = GameManager::Instance();
  if (!gm) {
    return "phase=none runtime=0.000 distance=0.0 wrecks=0 coins=0 items=0 fired=0 gameover=0";
  }
  return fmt::format(
      "phase={} runtime={:.3f} distance={:.1f} wrecks={} coins={} items={} fired={} gameover={}",
      PhaseName(gm->menuPhase), gm->run().myTime, gm->run().playerDist, gm->run().carCrashes,
      gm->getCoinCount(), gm->run().itemsPickedThisRound, gm->run().itemsFired,
      gm->run().gameOver ? 1 : 0);
}

}  // namespace pursuit::game
