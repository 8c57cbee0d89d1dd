// A first session with one device only: from the splash and the agreement to
// the title, the car panel, the stage panel, a run, its game over and back to
// the title, with nothing but keys, or nothing but a gamepad's buttons. The
// game is put together as the window has it (the engine services, the first
// scene, SdlInput turning SDL's events into the frame's snapshot, the interface
// fed from it); the keys are SDL key events and the pad is SDL's virtual
// joystick, so the press goes through SDL's game-controller layer too.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/engine_systems.h"
#include "app/run_options.h"
#include "app/ui_feed.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/sdl_input.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/game_manager.h"
#include "support/temp_dir.h"

namespace pursuit {
namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60.0;

// SDL for the test, closed last: the game's pads are closed before it quits.
struct SdlSession {
  SdlSession() : ok(SDL_Init(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) == 0) {}
  ~SdlSession() { SDL_Quit(); }
  bool ok;
};

// The data folder, removed once the world (and its store) is gone.
struct DataFolder {
  DataFolder() : path(testing::MakeTempDir("pursuit-walk-")) {}
  ~DataFolder() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
  fs::path path;
};

// The virtual pad, unplugged after the game let go of it.
struct VirtualPad {
  ~VirtualPad() {
    if (joystick) SDL_JoystickClose(joystick);
    if (index >= 0) SDL_JoystickDetachVirtual(index);
  }
  int index = -1;
  SDL_Joystick* joystick = nullptr;
};

class DeviceWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // No window: SDL's events and game controllers work without video.
    ASSERT_TRUE(sdl_.ok) << SDL_GetError();
    ASSERT_FALSE(dir_.path.empty());
    options_.dataDir = dir_.path.string();  // a first start: the agreement is due
    app::EngineSetup setup;
    systems_ = app::AddEngineSystems(world_, options_, std::move(setup));
    app::SyncUiScreen(*systems_.screen, *systems_.ui);
    ASSERT_TRUE(app::LoadFirstScene(world_, options_));
  }

  // A pad as SDL presents a plugged-in controller, with every button.
  void PlugInPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Walk test pad";
    pad_.index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(pad_.index, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(pad_.index));
    pad_.joystick = SDL_JoystickOpen(pad_.index);
    ASSERT_NE(pad_.joystick, nullptr) << SDL_GetError();
    Frames(2);
    ASSERT_EQ(devices_.padCount(), 1) << "the game opened the pad";
  }

  // One frame as the window runs it: SDL's events to the devices, the
  // snapshot to the input and the interface, then the world.
  void Frame() {
    SDL_GameControllerUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) devices_.HandleEvent(e);
    InputSnapshot snapshot;
    devices_.EndFrame(kFrame, snapshot);
    systems_.input->BeginFrame(snapshot);
    app::FeedUi(*systems_.input, *systems_.ui);
    world_.Frame(snapshot.deltaTime);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Frames until `done`, at most `seconds` of them; whether it came.
  bool Until(const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds; t += kFrame) {
      if (done()) return true;
      Frame();
    }
    return done();
  }

  // A tap of a key (down one frame, up the next) through SDL's queue.
  void Tap(SDL_Keycode key) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event e{};
      e.type = type;
      e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.sym = key;
      ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
      Frame();
    }
    Frames(3);
  }
  // A press of a pad button, as the controller reports it.
  void Tap(SDL_GameControllerButton button) {
    for (Uint8 state : {SDL_PRESSED, SDL_RELEASED}) {
      ASSERT_EQ(SDL_JoystickSetVirtualButton(pad_.joystick, button, state), 0) << SDL_GetError();
      Frame();
    }
    Frames(3);
  }

  GameManager* gm() const { return GameManager::Instance(); }
  std::string Focus() const {
    systems_.ui->Build();
    const Button* b = systems_.ui->selected();
    return b ? b->gameObject().name : "";
  }
  bool AtTitle() const {
    return world_.sceneName() == "game" && gm() && gm()->startDone &&
           gm()->menuPhase == MenuPhase::Title && gm()->isMainMenuPhase();
  }

  // The whole walk with one device's presses: `Confirm`, `Back` and `Down` are
  // its Enter / Escape / Down arrow (A / B / d-pad down).
  template <class Press>
  void Walk(Press confirm, Press back, Press down) {
    // A key or button skips the splash once it has been up a moment.
    ASSERT_TRUE(Until([&] { return world_.sceneName() == "splash"; }, 2.0)) << world_.sceneName();
    Frames(90);
    Tap(confirm);
    ASSERT_TRUE(Until([&] { return world_.sceneName() == "agreement"; }, 1.0))
        << "the press skips the splash; now in " << world_.sceneName();

    EXPECT_EQ(Focus(), "Accept");
    Tap(confirm);
    ASSERT_TRUE(Until([&] { return AtTitle(); }, 10.0)) << world_.sceneName();

    Frames(10);
    EXPECT_EQ(Focus(), "Play");
    Tap(confirm);
    ASSERT_TRUE(Until([&] { return gm()->menuPhase == MenuPhase::Car; }, 2.0));
    EXPECT_EQ(Focus(), "Start");
    Tap(down);
    EXPECT_EQ(Focus(), "Stage") << "Down from START goes to the stage panel's button";
    Tap(confirm);
    ASSERT_TRUE(Until([&] { return gm()->menuPhase == MenuPhase::Stage; }, 2.0));
    Frames(5);
    EXPECT_EQ(Focus(), "Start");
    Tap(confirm);
    ASSERT_TRUE(Until([&] { return gm()->isGameStarted(); }, 5.0)) << "START starts the run";

    // Nobody steers: the pursuers end the run before long.
    ASSERT_TRUE(Until([&] { return gm()->isGameOver(); }, 180.0)) << "the run never ended";
    ASSERT_TRUE(Until([&] { return world_.time().realTime() > gm()->run().gameOverDone; }, 10.0));
    Frames(5);
    Tap(back);
    // A run that unlocked a car shows it off in the car panel first, and one
    // that unlocked a stage in the stage panel: Back goes from the stage panel
    // to the car panel and from there to the title.
    for (int step = 0; step < 2; ++step) {
      if (!Until([&] { return gm() && gm()->startDone; }, 2.0)) break;
      if (gm()->menuPhase != MenuPhase::Car && gm()->menuPhase != MenuPhase::Stage) break;
      const MenuPhase before = gm()->menuPhase;
      Frames(5);
      Tap(back);
      ASSERT_TRUE(Until([&] { return gm()->menuPhase != before; }, 2.0))
          << "Back from the unlock's panel moved nowhere";
    }
    ASSERT_TRUE(Until([&] { return AtTitle(); }, 10.0))
        << "Back from the game over: the title; " << world_.sceneName() << " phase "
        << static_cast<int>(gm()->menuPhase) << " over " << gm()->isGameOver();
    EXPECT_FALSE(gm()->isGameStarted());
    Frames(10);
    EXPECT_EQ(Focus(), "Play") << "the title takes the focus again";
  }

  // In the order they are made; they go in the reverse.
  SdlSession sdl_;
  VirtualPad pad_;
  DataFolder dir_;
  app::RunOptions options_;
  World world_{1};
  app::EngineSystems systems_;
  SdlInput devices_;
};

TEST_F(DeviceWalkTest, KeyboardOnlyFromTheAgreementToARunAndBackToTheTitle) {
  Walk<SDL_Keycode>(SDLK_RETURN, SDLK_ESCAPE, SDLK_DOWN);
  EXPECT_EQ(systems_.input->lastDevice(), InputDevice::Keyboard);
}

TEST_F(DeviceWalkTest, GamepadOnlyFromTheAgreementToARunAndBackToTheTitle) {
  PlugInPad();
  Walk<SDL_GameControllerButton>(SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B,
                                 SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(systems_.input->lastDevice(), InputDevice::Gamepad);
}

}  // namespace
}  // namespace pursuit
