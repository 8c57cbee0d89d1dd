#pragma once
// The controls screen of the options: a row per game input, a column for the
// keyboard and one for the gamepad, each cell a button that rebinds it, and
// RESET and BACK.
namespace pursuit {
class GameObject;
namespace content {

// Built inside the options panel (hidden); returns its root.
GameObject& BuildControlsPanel(GameObject& optionsPanel, bool portrait);

}  // namespace content
}  // namespace pursuit
