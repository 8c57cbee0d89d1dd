#pragma once
// The stage menu's part of the game scene: the stage library that lays the
// selected stage and swaps it from the stage arrows, its black overlay, and the
// frame that marks the stage's starter tile while the stage panel is open.
#include <functional>

namespace pursuit {
class Camera;
class CanvasMenu;
class StageLibrary;
class World;
namespace content {

// `stageShown` runs after each stage is laid, with its index.
StageLibrary& MakeStageLibrary(World& world, Camera& camera, std::function<void(int)> stageShown);
// The starter-tile frame, shown while `canvas` shows its stage panel.
void MakeStagePreviewFrame(World& world, CanvasMenu& canvas);

}  // namespace content
}  // namespace pursuit
