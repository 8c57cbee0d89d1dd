#pragma once
// Small dressing that makes tiles feel lived in: lamp posts that sway when a car
// brushes them, cones that vanish and posts that shudder on the rounds ring, a
// ring of odd stones in the woods, a finders-keepers nook and painted cars in the
// scrapyard, and the rubble the rock giant throws up when it lands.
#include "content/stages/stage_content.h"
#include "engine/core/math.h"

namespace pursuit {
class World;
class GameObject;
class StagePopulate;
}  // namespace pursuit

namespace pursuit::content {

// Lamp posts with banners along the road edges of the open +x-z corner that sway
// when brushed.
void AddSwayingLamps(World& world, GameObject& tile);
// Stones of three shapes set `radius` from `centre` (tile space) at drawn angles.
// Tiles are copied at the origin, so the drawn places keep to the tile.
void AddStoneRing(World& world, GameObject& tile, const StageLook& look, Vec3 centre, int radius,
                  int count);
// Cones on the ring's roads that go in a flash when hit, and barrier posts that
// shudder; both come back with the tile.
void AddConesAndPosts(World& world, GameObject& tile, StagePopulate& populate);
// A hidden nook behind the scrap heaps: the player's car that finds it earns the
// finders-keepers achievement.
void AddFindersKeepersNook(World& world, GameObject& tile);
// Cars parked round the scrapyard's crane, each in a paint the game manager hands
// out whenever the tile is laid.
void AddPaintedCars(World& world, GameObject& tile);
// Adds to the rock giant's landing dust a short shock flash and chips of rock
// flung outwards.
void AddRockRubble(World& world, GameObject& dust);

}  // namespace pursuit::content
