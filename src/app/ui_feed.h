#pragma once
// Hands the frame's input to the interface: touches (the mouse is touch 0) as
// pointers, the arrow keys and the pad's d-pad as focus moves, and the
// "Submit" and "Cancel" inputs. Fed from the Input snapshot rather than from
// the devices, so a replayed session presses the same buttons.
namespace pursuit {
class Input;
class Screen;
class UiSystem;
namespace app {

// Tells the interface the screen's size and orientation.
void SyncUiScreen(const Screen& screen, UiSystem& ui);
void FeedUi(const Input& input, UiSystem& ui);

}  // namespace app
}  // namespace pursuit
