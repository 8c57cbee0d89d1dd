/*
 * Starts and stops SDL for the run and drains its event queue on each pump. PumpWindowEvents shows
 * key presses to HandleWindowKey first, refreshes the window's sizes when they change, and passes
 * each event that was not consumed to SdlInput, quit and window events included.
 */
#include "engine/platform/window_events.h"

#include <SDL.h>

#include "engine/platform/sdl_input.h"
#include "engine/platform/sdl_window.h"

namespace pursuit {
namespace {

// F11 or Alt+Enter switch full screen, F12 asks for a screenshot. Returns
// whether the key is the window's alone: Alt+Enter is no Submit.
bool HandleWindowKey(const SDL_KeyboardEvent& key, SdlWindow& window, WindowEvents& out) {
  if (key.repeat) return false;
  const SDL_Keycode code = key.keysym.sym;
  const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
  if (code == SDLK_F11 || (alt && (code == SDLK_RETURN || code == SDLK_KP_ENTER))) {
    window.ToggleFullscreen();
    // Plain F11 still goes on to the input devices; with Alt held, the press stops here.
    return alt;
  }
  if (code == SDLK_F12) out.screenshotRequested = true;
  return false;
}

}  // namespace

PlatformSession::PlatformSession() {
  ok_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) == 0;
}

// Shuts down all of SDL, so windows, audio devices and controllers must be closed before the
// session ends.
PlatformSession::~PlatformSession() { SDL_Quit(); }

const char* PlatformSession::LastError() { return SDL_GetError(); }

void PlatformSession::UsableDisplaySize(int& width, int& height) const {
  SDL_Rect usable{0, 0, 0, 0};
  if (!ok_ || SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
  width = usable.w;
  height = usable.h;
}

WindowEvents PumpWindowEvents(SdlWindow& window, SdlInput& devices) {
  WindowEvents out;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    bool consumed = false;
    switch (e.type) {
      case SDL_QUIT:
        out.quit = true;
        break;
      case SDL_KEYDOWN:
        consumed = HandleWindowKey(e.key, window, out);
        break;
      case SDL_WINDOWEVENT:
        // SdlInput's scale is not touched here; it changes only through SetSizes.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) window.RefreshSize();
        break;
      default:
        break;
    }
    if (!consumed) devices.HandleEvent(e);
  }
  return out;
}

}  // namespace pursuit
