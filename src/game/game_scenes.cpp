/*
 * Fills the world's scene table by pairing names with builder functions, the boot scenes through a
 * helper of their own. The builders named here are passed uncalled, so registering them lays no
 * scene yet.
 */
#include "game/game_scenes.h"

#include "content/boot_scenes.h"
#include "content/game_scene.h"
#include "content/score_sync_scene.h"
#include "content/table_scene.h"
#include "content/trophy_room_scene.h"
#include "engine/core/world.h"

namespace pursuit::game {

void RegisterScenes(World& world) {
  content::RegisterBootScenes(world);
  // The game scene holds every menu and the run.
  world.scenes().Register("game", content::BuildGameScene);
  world.scenes().Register(content::kTableScene, content::BuildTableScene);
  world.scenes().Register(content::kTrophyRoomScene, content::BuildTrophyRoomScene);
  world.scenes().Register(content::kScoreSyncScene, content::BuildScoreSyncScene);
}

}  // namespace pursuit::game
