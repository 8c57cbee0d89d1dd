#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context made current (GL
// functions come through libepoxy), resizable and high-DPI aware. The drawable
// (pixels the renderer fills) may be larger than the window's size in screen
// coordinates on high-density displays; the game works in drawable pixels.
#include <SDL.h>

#include <string>

namespace pursuit {

struct WindowOptions {
  std::string title = "Pursuit";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  bool hidden = false;  // not shown (tests)
};

class SdlWindow {
 public:
  SdlWindow() = default;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;
  ~SdlWindow();

  // Opens the window and its context. False, with the reason in `error`, when
  // there is no display or no GL 3.3; nothing is left open then.
  bool Create(const WindowOptions& options, std::string& error);
  bool isOpen() const { return window_ != nullptr; }

  void Swap();
  // Between a window and desktop-sized full screen. The window itself is also
  // moved and sized to the display: without a window manager the full-screen
  // request alone changes SDL's idea of the size but not the window's, and the
  // layout and clicks would then follow a size the window does not have.
  void ToggleFullscreen();
  bool fullscreen() const;

  // Re-reads the sizes; call after SDL_WINDOWEVENT_SIZE_CHANGED.
  void RefreshSize();
  int windowWidth() const { return windowWidth_; }
  int windowHeight() const { return windowHeight_; }
  int drawableWidth() const { return drawableWidth_; }
  int drawableHeight() const { return drawableHeight_; }
  // Pixels per inch of the display the window is on (96 where unknown).
  float dpi() const;
  // False when the driver refused a swap interval (Xvfb does): frames are then
  // paced by the frame cap alone.
  bool vsync() const { return vsync_; }
  SDL_Window* handle() const { return window_; }

 private:
  void Destroy();

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool videoStarted_ = false;
  bool vsync_ = false;
  int windowWidth_ = 0, windowHeight_ = 0;
  int drawableWidth_ = 0, drawableHeight_ = 0;
  // The window's place and size before full screen, given back after it.
  SDL_Rect windowedRect_{0, 0, 0, 0};
};

}  // namespace pursuit
