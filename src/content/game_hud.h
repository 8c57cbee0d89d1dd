#pragma once
// The head-up display of one canvas: the top-left texts, round title and meter,
// powerup bar, banners, notices, item guide, combo text and the restart screen
// with its medal and stars, wired into the canvas's fields.
namespace pursuit {
class CanvasMenu;
class GameObject;
namespace content {

void BuildGameHud(CanvasMenu& canvas, GameObject& gamePanel, bool portrait);

}  // namespace content
}  // namespace pursuit
