#pragma once
// SDL's key codes to the game's keys. Keys are matched by what they type (the
// key code), so "A" is the key labelled A on any keyboard layout.
#include <SDL.h>

#include "engine/input/keys.h"
#include "engine/input/pad.h"

namespace pursuit {

Key KeyFromSdl(SDL_Keycode code);
// Key::None / kCount for buttons and axes the game does not know.
PadButton PadButtonFromSdl(Uint8 button);
PadAxis PadAxisFromSdl(Uint8 axis);

}  // namespace pursuit
