#pragma once
// The menu panels of one canvas of the game scene, wired to the game manager.
namespace pursuit {
class CanvasMenu;
class GameObject;
namespace content {

// Fills `canvas` (whose object is the canvas root) with the panels, laid out
// for a landscape or a portrait screen.
void BuildMenuPanels(CanvasMenu& canvas, bool portrait);

}  // namespace content
}  // namespace pursuit
