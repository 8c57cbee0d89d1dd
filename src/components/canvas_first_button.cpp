/*
 * OnEnable looks up the button and the UI system, and leaves the selection alone when either is
 * missing.
 */
#include "components/canvas_first_button.h"

#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace pursuit {

void CanvasFirstButton::OnEnable() {
  Button* b = firstSelected.get();
  UiSystem* ui = world().system<UiSystem>();
  if (b && ui) ui->SetSelected(b);
}

}  // namespace pursuit
