#include "app/windowed_runner.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "app/boot_timings.h"
#include "app/engine_systems.h"
#include "app/input_feed.h"
#include "app/menu_opener.h"
#include "app/screenshots.h"
#include "app/ui_feed.h"
#include "app/window_backends.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/sdl_input.h"
#include "engine/platform/sdl_window.h"
#include "engine/platform/window_size.h"
#include "engine/render/render_system.h"
#include "engine/store/prefs_system.h"
#include "engine/ui/ui_system.h"

namespace pursuit::app {
namespace {

// SDL for the length of a windowed run.
struct SdlSession {
  bool ok = false;
  SdlSession() { ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) == 0; }
  ~SdlSession() { SDL_Quit(); }
};

class WindowedGame {
 public:
  WindowedGame(const RunOptions& options, SdlWindow& window)
      : options_(options), window_(window), world_(options.seed), pacer_(options.maxFps) {}

  int Run();

 private:
  void PollEvents();
  void HandleWindowKey(const SDL_KeyboardEvent& key, bool& consumed);
  void SyncSizes();
  void Frame();

  const RunOptions& options_;
  SdlWindow& window_;
  World world_;
  EngineSystems systems_;
  SdlInput devices_;
  InputFeed feed_;
  FramePacer pacer_;
  MenuOpener opener_{options_.menu, options_.car.value_or(-1)};
  BootTimings timings_{options_.bootTimings};
  WindowAudio audio_;
  bool quit_ = false;
  bool screenshotKey_ = false;
  int lastWidth_ = -1, lastHeight_ = -1;
  long frames_ = 0;
};

int WindowedGame::Run() {
  EngineSetup setup;
  setup.screenWidth = window_.drawableWidth();
  setup.screenHeight = window_.drawableHeight();
  setup.renderBackend = MakeWindowRenderBackend();
  setup.desktopLinks = true;
  systems_ = AddEngineSystems(world_, options_, std::move(setup));
  std::string error;
  if (!feed_.Open(options_, window_.drawableWidth(), window_.drawableHeight(), error)) {
    log::Platform("{}", error);
    return 2;
  }
  SyncSizes();
  if (!LoadFirstScene(world_, options_)) return 1;

  int exitCode = 0;
  while (!quit_ && !world_.quitRequested()) {
    Frame();
    if (screenshotKey_) {
      screenshotKey_ = false;
      SaveScreenshot(systems_.render->backend(),
                     NextScreenshotPath(systems_.prefs->dataDirectory().path()));
    }
    if (!options_.screenshotFile.empty() && frames_ >= options_.frames) {
      exitCode = SaveScreenshot(systems_.render->backend(), options_.screenshotFile) ? 0 : 1;
      break;
    }
    window_.Swap();
    timings_.FrameShown(world_);
    // The sound device opens once the first frame is up: finding one can take a
    // tenth of a second, and the sounds start being made when it is there.
    if (frames_ == 1) audio_.Open(*systems_.audio);
  }
  audio_.Close();
  if (!feed_.Close()) log::Platform("the input recording '{}' is incomplete", options_.recordFile);
  return exitCode;
}

void WindowedGame::Frame() {
  const double dt = std::clamp(pacer_.NextFrame(), 0.0, Time::kMaxFrameDelta);
  PollEvents();
  SyncSizes();
  InputSnapshot snapshot;
  opener_.Step(world_);
  devices_.EndFrame(dt, snapshot);
  feed_.Feed(snapshot);
  if (snapshot.focusChanged) audio_.SetFocused(snapshot.hasFocus);
  systems_.input->BeginFrame(snapshot);
  if (const auto hover = devices_.TakeHover()) systems_.ui->Hover(*hover);
  FeedUi(*systems_.input, *systems_.ui);
  world_.Frame(snapshot.deltaTime);
  audio_.Pump();
  ++frames_;
}

void WindowedGame::PollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    bool consumed = false;
    switch (e.type) {
      case SDL_QUIT:
        quit_ = true;
        break;
      case SDL_KEYDOWN:
        HandleWindowKey(e.key, consumed);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) window_.RefreshSize();
        break;
      default:
        break;
    }
    if (!consumed) devices_.HandleEvent(e);
  }
}

void WindowedGame::HandleWindowKey(const SDL_KeyboardEvent& key, bool& consumed) {
  if (key.repeat) return;
  const SDL_Keycode code = key.keysym.sym;
  const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
  if (code == SDLK_F11 || (alt && (code == SDLK_RETURN || code == SDLK_KP_ENTER))) {
    window_.ToggleFullscreen();
    consumed = alt;  // Alt+Enter is no Submit
  } else if (code == SDLK_F12) {
    screenshotKey_ = true;
  }
}

void WindowedGame::SyncSizes() {
  const int w = window_.drawableWidth(), h = window_.drawableHeight();
  devices_.SetSizes(window_.windowWidth(), window_.windowHeight(), w, h);
  if (w == lastWidth_ && h == lastHeight_) return;
  lastWidth_ = w;
  lastHeight_ = h;
  systems_.screen->SetSize(w, h);
  systems_.screen->SetDpi(window_.dpi());
  systems_.render->SetScreenSize(w, h);
  SyncUiScreen(*systems_.screen, *systems_.ui);
  log::Dev("screen {}x{} ({})", w, h, systems_.screen->portrait() ? "portrait" : "landscape");
}

}  // namespace

WindowedResult RunWindowed(const RunOptions& options) {
  SdlSession sdl;
  if (!sdl.ok) {
    log::Platform("no window: {}", SDL_GetError());
    return {};
  }
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
  const WindowSize size = ChooseWindowSize(usable.w, usable.h, options.windowWidth,
                                           options.windowHeight, ForcedOrientation(options));
  WindowOptions wo;
  wo.width = size.width;
  wo.height = size.height;
  wo.fullscreen = options.fullscreen;
  SdlWindow window;
  std::string error;
  if (!window.Create(wo, error)) {
    log::Platform("no window: {}", error);
    return {};
  }
  WindowedGame game(options, window);
  return {true, game.Run()};
}

}  // namespace pursuit::app
