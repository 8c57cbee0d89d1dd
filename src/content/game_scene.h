#pragma once
// The game scene: the game manager, its two canvases with every menu panel, the
// cameras and the stage the run is driven on.
namespace pursuit {
class World;
namespace content {

void BuildGameScene(World& world);

}  // namespace content
}  // namespace pursuit
