#include "game/game_scenes.h"

#include "engine/core/world.h"

namespace pursuit::game {

void RegisterScenes(World& world) {
  // The game scene holds every menu and the run. Its content arrives with the
  // game flow; until then it is the empty stage the car will drive on.
  world.scenes().Register("game", [](World& w) { w.CreateObject("Stage"); });
}

}  // namespace pursuit::game
