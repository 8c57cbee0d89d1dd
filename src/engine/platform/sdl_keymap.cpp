/*
 * Translates SDL key codes, pad buttons and pad axes into the game's enums. Runs of codes that are
 * consecutive in SDL are mapped by offset, which requires the matching Key entries to be
 * consecutive too; other keys go through a switch. Pad buttons and axes are cast directly because
 * both sides share one order, and a value beyond the shared range turns into kCount, which callers
 * must test for before using the result as an index.
 */
#include "engine/platform/sdl_keymap.h"

namespace pursuit {

Key KeyFromSdl(SDL_Keycode code) {
  if (code >= SDLK_a && code <= SDLK_z) {
    // SDLK_c is two past SDLK_a and so gives the entry two past Key::A. SDL names letter keys by
    // their lower-case code, whether or not Shift is held.
    return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  }
  if (code >= SDLK_0 && code <= SDLK_9) {
    return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
  }
  if (code >= SDLK_F1 && code <= SDLK_F12) {
    return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
  }
  // SDL places keypad 0 after keypad 9, so it falls outside this run and has its own case below.
  if (code >= SDLK_KP_1 && code <= SDLK_KP_9) {
    return static_cast<Key>(static_cast<int>(Key::Keypad1) + (code - SDLK_KP_1));
  }
  // clang-format off
  switch (code) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: return Key::Enter;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LCTRL: return Key::LeftCtrl;
    case SDLK_RCTRL: return Key::RightCtrl;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    case SDLK_INSERT: return Key::Insert;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_MINUS: return Key::Minus;
    case SDLK_EQUALS: return Key::Equals;
    case SDLK_LEFTBRACKET: return Key::LeftBracket;
    case SDLK_RIGHTBRACKET: return Key::RightBracket;
    case SDLK_SEMICOLON: return Key::Semicolon;
    case SDLK_QUOTE: return Key::Apostrophe;
    case SDLK_COMMA: return Key::Comma;
    case SDLK_PERIOD: return Key::Period;
    case SDLK_SLASH: return Key::Slash;
    case SDLK_BACKSLASH: return Key::Backslash;
    case SDLK_BACKQUOTE: return Key::Grave;
    case SDLK_KP_0: return Key::Keypad0;
    case SDLK_KP_ENTER: return Key::KeypadEnter;
    case SDLK_KP_PLUS: return Key::KeypadPlus;
    case SDLK_KP_MINUS: return Key::KeypadMinus;
    case SDLK_PAUSE: return Key::Pause;
    case SDLK_AC_BACK: return Key::AcBack;
    default: return Key::None;
  }
  // clang-format on
}

PadButton PadButtonFromSdl(Uint8 button) {
  // The game's pad buttons are in SDL's order for the ones both know.
  static_assert(SDL_CONTROLLER_BUTTON_DPAD_RIGHT == static_cast<int>(PadButton::DpadRight));
  // Button 14, the right of the d-pad, is the last one shared; 15 and above give kCount.
  return button <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT ? static_cast<PadButton>(button)
                                                    : PadButton::kCount;
}

PadAxis PadAxisFromSdl(Uint8 axis) {
  // Stops the build if the last shared axis moves on one side only, since the cast below relies on
  // equal numbering.
  static_assert(SDL_CONTROLLER_AXIS_TRIGGERRIGHT == static_cast<int>(PadAxis::RightTrigger));
  return axis <= SDL_CONTROLLER_AXIS_TRIGGERRIGHT ? static_cast<PadAxis>(axis) : PadAxis::kCount;
}

}  // namespace pursuit
