/*
 * Owns the SDL video subsystem, one window and its OpenGL context, and caches the window's sizes.
 * Create sets them up in order of dependency; a failure after video has started stores its message
 * first and then calls Destroy, which releases whatever exists so far. Later size changes reach
 * the cached values only through RefreshSize, which ToggleFullscreen calls itself and the event
 * pump calls on a size event.
 */
#include "engine/platform/sdl_window.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <algorithm>

#include "engine/core/log.h"

namespace pursuit {

SdlWindow::~SdlWindow() { Destroy(); }

// Goes from the context to the window to the subsystem, as each depends on the next. Clearing the
// members makes a second call do nothing, and videoStarted_ keeps the quit paired with one
// successful init.
void SdlWindow::Destroy() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  context_ = nullptr;
  window_ = nullptr;
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted_ = false;
}

bool SdlWindow::Create(const WindowOptions& o, std::string& error) {
  Destroy();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = fmt::format("no video: {}", SDL_GetError());
    return false;
  }
  videoStarted_ = true;
  // The attributes count only for windows and contexts created after them, so they come before
  // SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             o.width, o.height, flags);
  if (!window_) {
    error = fmt::format("cannot open a window: {}", SDL_GetError());
    Destroy();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = fmt::format("no OpenGL 3.3 core context: {}", SDL_GetError());
    Destroy();
    return false;
  }
  if (SDL_GL_MakeCurrent(window_, context_) != 0) {
    error = fmt::format("cannot use the OpenGL context: {}", SDL_GetError());
    Destroy();
    return false;
  }
  // Epoxy needs the context to be current by now. It answers ten times the major version plus the
  // minor, so 46 means 4.6.
  const int version = epoxy_gl_version();
  if (version < 33 || !epoxy_is_desktop_gl()) {
    error = fmt::format("OpenGL {}.{} found, 3.3 core needed", version / 10, version % 10);
    Destroy();
    return false;
  }
  vsync_ = o.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!o.vsync) SDL_GL_SetSwapInterval(0);  // may be refused (Xvfb): harmless
  if (o.vsync && !vsync_) log::Dev("vsync refused by the driver ({})", SDL_GetError());
  RefreshSize();
  log::Dev("window {}x{}, drawable {}x{}, {} {}", windowWidth_, windowHeight_, drawableWidth_,
           drawableHeight_, reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
           reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  return true;
}

void SdlWindow::Swap() {
  if (window_) SDL_GL_SwapWindow(window_);
}

bool SdlWindow::fullscreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::ToggleFullscreen() {
  if (!window_) return;
  if (!fullscreen()) {
    // Saved before the window is moved, or leaving full screen would return to the display's size.
    SDL_GetWindowPosition(window_, &windowedRect_.x, &windowedRect_.y);
    SDL_GetWindowSize(window_, &windowedRect_.w, &windowedRect_.h);
    SDL_Rect display{0, 0, 0, 0};
    // The display index is negative on failure; display 0 is used then.
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) == 0) {
      SDL_SetWindowPosition(window_, display.x, display.y);
      SDL_SetWindowSize(window_, display.w, display.h);
    }
    if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
      log::Dev("full screen refused: {}", SDL_GetError());
    }
  } else {
    if (SDL_SetWindowFullscreen(window_, 0) != 0)
      log::Dev("leaving full screen: {}", SDL_GetError());
    // Still zero when the window was created in full screen and never toggled into it; there is no
    // earlier place to return to then.
    if (windowedRect_.w > 0 && windowedRect_.h > 0) {
      SDL_SetWindowSize(window_, windowedRect_.w, windowedRect_.h);
      SDL_SetWindowPosition(window_, windowedRect_.x, windowedRect_.y);
    }
  }
  // Updates the cached sizes at once, without waiting for the size event.
  RefreshSize();
}

void SdlWindow::RefreshSize() {
  if (!window_) return;
  SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
  SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
}

float SdlWindow::dpi() const {
  float d = 0.f;
  if (!window_) return 96.f;
  const int display = SDL_GetWindowDisplayIndex(window_);
  // The value read is the diagonal one; the negated comparison also turns away NaN.
  if (display < 0 || SDL_GetDisplayDPI(display, &d, nullptr, nullptr) != 0 || !(d > 0.f)) {
    return 96.f;
  }
  return d;
}

}  // namespace pursuit
