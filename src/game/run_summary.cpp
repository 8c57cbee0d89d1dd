#include "game/run_summary.h"

#include <fmt/format.h>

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
  if (const GameManager* gm = GameManager::Instance()) now += std::string(":") + PhaseName(gm->menuPhase);
  if (now == last_) return;
  if (!trail_.empty()) trail_ += '>';
  trail_ += now;
  last_ = std::move(now);
}

void TileCount::Observe(const World&) {
  const StagePooler* pooler = StagePooler::current();
  if (!pooler) return;
  if (pooler->serial() != pooler_) {
    pooler_ = pooler->serial();
    cells_.clear();
  }
  const Vec2 at = pooler->getLatestTileLocation();
  const float size = static_cast<float>(pooler->gridSize > 0 ? pooler->gridSize : 66);
  cells_.insert({static_cast<int>(std::lround(at.x / size)), static_cast<int>(std::lround(at.y / size))});
}

std::string RunSummaryFields(const World&) {
  const GameManager* gm = GameManager::Instance();
  if (!gm) return "phase=none runtime=0.000 distance=0.0 wrecks=0 items=0 gameover=0";
  return fmt::format("phase={} runtime={:.3f} distance={:.1f} wrecks={} items={} gameover={}",
                     PhaseName(gm->menuPhase), gm->myTime, gm->playerDist, gm->carCrashes,
                     gm->itemsPickedThisRound, gm->gameOver ? 1 : 0);
}

}  // namespace pursuit::game
