/*
 * Turns one frame of the Input snapshot into calls on the interface: touches by phase first, then
 * focus moves, then Submit and Cancel.
 */
#include "app/ui_feed.h"

#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/ui/ui_system.h"

namespace pursuit::app {

void SyncUiScreen(const Screen& screen, UiSystem& ui) {
  ui.SetScreenSize(screen.width(), screen.height());
  ui.SetOrientation(screen.portrait() ? UiOrientation::Portrait : UiOrientation::Landscape);
}

void FeedUi(const Input& input, UiSystem& ui) {
  for (const Touch& t : input.touches()) {
    switch (t.phase) {
      case TouchPhase::Began:
        ui.PointerDown(t.id, t.position);
        break;
      case TouchPhase::Moved:
        ui.PointerMove(t.id, t.position);
        break;
      case TouchPhase::Ended:
        ui.PointerUp(t.id, t.position);
        break;
      case TouchPhase::Stationary:
        break;
    }
  }
  ui.showFocus = input.lastDevice() != InputDevice::Touch;
  // While input is captured, pointers and showFocus are still updated; only focus moves, Submit
  // and Cancel are held back.
  if (ui.inputCaptured) return;
  struct Nav {
    Key key;
    PadButton button;
    NavDirection direction;
  };
  static constexpr Nav kNav[] = {
      {Key::Up, PadButton::DpadUp, NavDirection::Up},
      {Key::Down, PadButton::DpadDown, NavDirection::Down},
      {Key::Left, PadButton::DpadLeft, NavDirection::Left},
      {Key::Right, PadButton::DpadRight, NavDirection::Right},
  };
  for (const Nav& n : kNav) {
    // The key and the same direction on all pads merge into one flag, so pressing several of them
    // in a frame moves the focus once.
    bool pressed = input.GetKeyDown(n.key);
    for (int p = 0; p < kMaxPads; ++p) pressed = pressed || input.pad(p).Down(n.button);
    if (pressed) ui.Navigate(n.direction);
  }
  if (input.GetButtonDown("Submit")) ui.Submit();
  if (input.GetButtonDown("Cancel")) ui.Cancel();
}

}  // namespace pursuit::app
