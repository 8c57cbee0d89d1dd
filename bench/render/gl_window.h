#pragma once
// One SDL window with a GL 3.3 core context for a whole bench
// program, 1280x720, swap interval 0. Under Xvfb without a display it is drawn
// by Mesa's llvmpipe. `context` is null when there is no such context.
#include <SDL.h>

namespace pursuit::bench {

struct GlWindow {
  static constexpr int kWidth = 1280, kHeight = 720;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;

  static GlWindow& Get() {
    static GlWindow gl = [] {
      GlWindow g;
      if (SDL_Init(SDL_INIT_VIDEO) != 0) return g;
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
      SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
      g.window = SDL_CreateWindow("pursuit bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
      if (g.window) g.context = SDL_GL_CreateContext(g.window);
      if (g.context) SDL_GL_SetSwapInterval(0);  // Xvfb may refuse; that is fine
      return g;
    }();
    return gl;
  }
};

}  // namespace pursuit::bench
