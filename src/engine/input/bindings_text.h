#pragma once
// The bindings table as text, the form it is kept in the preferences store.
// One action per line, its name, a colon, then its sources:
//
//   Horizontal: -key:A +key:D axis:LeftX -pad:DpadLeft +pad:DpadRight deadzone:0.2
//   Handbrake: key:Space key:Down pad:A axis:RightTrigger deadzone:0.5
//
// A source is an optional sign, a device (key, pad, axis) and a name from keys.h
// or pad.h. Blank lines and lines starting with '#' are skipped.
#include <string>
#include <string_view>

#include "engine/input/input_bindings.h"

namespace pursuit {

std::string BindingsToText(const InputBindings& bindings);

// Applies stored text over `bindings`. Text is untrusted: a line naming an
// unknown action or holding any bad token is skipped with a dev-log line and
// that action keeps what it had; text over 16 KiB is refused whole. Returns the
// number of lines applied.
int ApplyBindingsText(InputBindings& bindings, std::string_view text);

}  // namespace pursuit
