#pragma once
// What the player reads for a key or pad input: "SPACE", "LEFT", "LCTRL",
// "A", "RT", "D-PAD LEFT", "LEFT STICK". Hints and the controls screen show
// these, so they always name the bindings in force.
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_bindings.h"

namespace pursuit {

std::string SourceLabel(const InputSource& source);
// Whether a source belongs to the device: keys to the keyboard, pad buttons
// and axes to the gamepad; touch has none.
bool SourceIsOn(const InputSource& source, InputDevice device);
// The labels of an action's sources on `device`, in table order, without
// repeats; `sign` 0 takes every source, -1 or +1 only those pushing that way
// (a pad axis counts for both ways).
std::vector<std::string> ActionLabels(const InputBindings& bindings, std::string_view action,
                                      InputDevice device, int sign = 0);
// Up to `most` labels joined with " / "; empty when the action has none there.
std::string JoinLabels(const std::vector<std::string>& labels, size_t most = 2);

}  // namespace pursuit
