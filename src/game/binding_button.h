#pragma once
// One cell of the controls screen: the keys (or pad inputs) of one action in
// one direction, on one device. Pressed, it waits for the next key or pad input
// of that device and binds it in place of what the cell showed; Escape, or an
// input of the other device, gives up. The table is stored in the preferences at once. While it
// waits the interface takes no focus moves, so the key being bound moves nothing.
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/input/input.h"

namespace pursuit {

class Text;

// Rebinds `action` on `device`: the sources of that device pushing `sign` (0
// for a button: all of them) give way to `source`. On an axis action a pad
// axis turns into one that pushes `sign` the way it was moved. False, and no
// change, for an unknown action or a source of another device.
bool RebindAction(InputBindings& bindings, std::string_view action, InputDevice device, int sign,
                  InputSource source);

class BindingButton : public Cloneable<BindingButton> {
 public:
  std::string action;
  InputDevice device = InputDevice::Keyboard;
  int sign = 0;

  // Starts waiting (the button's click).
  void Listen();
  bool listening() const { return listening_; }
  // The label shown: the bound inputs, "PRESS A KEY" while waiting, "-" for none.
  std::string Label() const;

  void Update() override;
  void OnDisable() override;

 private:
  void Finish(std::optional<InputSource> source);
  void SetCaptured(bool on);
  bool listening_ = false;
  bool armed_ = false;  // the frame of the click itself is skipped
  bool releaseNext_ = false;
};

// Writes the bindings in force into the preferences store.
void StoreBindings();

}  // namespace pursuit
