/*
 * Sets up the platform and the window, then runs frames until the window or the world asks to quit
 * or the requested screenshot has been taken. Each pass turns the events into one input snapshot,
 * gives it to the input system and the interface, and steps the world by the snapshot's time;
 * shots and the buffer swap come after that. The systems are added before the sizes are synced,
 * since syncing reaches into them.
 */
#include "app/windowed_runner.h"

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
#include "engine/platform/window_events.h"
#include "engine/platform/window_size.h"
#include "engine/render/render_system.h"
#include "engine/store/prefs_system.h"
#include "engine/ui/ui_system.h"
#include "game/game_manager.h"

namespace pursuit::app {
namespace {

class WindowedGame {
 public:
  WindowedGame(const RunOptions& options, SdlWindow& window)
      : options_(options), window_(window), world_(options.seed), pacer_(options.maxFps) {}

  int Run();

 private:
  void SyncSizes();
  void Frame();
  bool ScreenshotDue();

  // Declared first because the initialisers of opener_ and timings_ read it, and members are
  // initialised in declaration order.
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
  double firedAt_ = -1.0;  // game time of the first powerup fired (--shot-after-fire)
};

// Answers 2 when the input feed cannot be opened, 1 when the first scene does not load or the
// requested screenshot fails, and otherwise 0. A failed shot from the key leaves the code alone.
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
    // Both kinds of shot come before Swap, as the contents of a GL back buffer are undefined after
    // it.
    if (screenshotKey_) {
      screenshotKey_ = false;
      SaveScreenshot(systems_.render->backend(),
                     NextScreenshotPath(systems_.prefs->dataDirectory().path()));
    }
    if (ScreenshotDue()) {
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
  // A stall longer than kMaxFrameDelta counts as just that much, so one slow frame cannot become a
  // huge step.
  const double dt = std::clamp(pacer_.NextFrame(), 0.0, Time::kMaxFrameDelta);
  const WindowEvents events = PumpWindowEvents(window_, devices_);
  quit_ = quit_ || events.quit;
  screenshotKey_ = screenshotKey_ || events.screenshotRequested;
  // Comes after the events, so that a resize already applies to this frame's input and drawing.
  SyncSizes();
  InputSnapshot snapshot;
  opener_.Step(world_);
  devices_.EndFrame(dt, snapshot);
  feed_.Feed(snapshot);
  if (snapshot.focusChanged) audio_.SetFocused(snapshot.hasFocus);
  systems_.input->BeginFrame(snapshot);
  if (const auto hover = devices_.TakeHover()) systems_.ui->Hover(*hover);
  FeedUi(*systems_.input, *systems_.ui);
  // Uses the snapshot's delta rather than dt, so time and input come from the same record.
  world_.Frame(snapshot.deltaTime);
  audio_.Pump();
  ++frames_;
}

bool WindowedGame::ScreenshotDue() {
  if (options_.screenshotFile.empty()) return false;
  if (options_.shotAfterFire < 0.0) return frames_ >= options_.frames;
  if (firedAt_ < 0.0) {
    const GameManager* gm = GameManager::Instance();
    if (gm && gm->run().itemsFired > 0) firedAt_ = world_.time().time();
  }
  // With a wait of 2, a powerup first seen fired at game time 5 makes the shot due from 7 on.
  if (firedAt_ >= 0.0 && world_.time().time() - firedAt_ >= options_.shotAfterFire) return true;
  // Running out of frames also ends in true: the picture is still written, and the log tells which
  // wait was cut short.
  if (frames_ < options_.frames) return false;
  log::Platform("--shot-after-fire: {}", firedAt_ < 0.0
                                             ? "no powerup was fired in the frames given"
                                             : "the frames given ran out before the wait");
  return true;
}

void WindowedGame::SyncSizes() {
  const int w = window_.drawableWidth(), h = window_.drawableHeight();
  // Done before the early return, because only the drawable size is compared below and the window
  // size can change without it.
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
  // The platform, window and game are destroyed in reverse order, so the window the game refers to
  // outlives it.
  PlatformSession platform;
  if (!platform.ok()) {
    log::Platform("no window: {}", PlatformSession::LastError());
    return {};
  }
  int usableWidth = 0, usableHeight = 0;
  platform.UsableDisplaySize(usableWidth, usableHeight);
  const WindowSize size = ChooseWindowSize(usableWidth, usableHeight, options.windowWidth,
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
