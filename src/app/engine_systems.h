#pragma once
// The engine services every run of the game has, added in the order the frame
// needs them: the store first (input reads its bindings from it), the screen
// and input, links, tweens, physics, then the interface before the renderer so
// the draw list is built before the frame is drawn, and audio last. The window
// and the headless runner differ only in the backends they pass.
#include <memory>
#include <optional>

#include "app/run_options.h"
#include "engine/input/screen.h"
#include "engine/render/render_backend.h"

namespace pursuit {
class World;
class PrefsSystem;
class Input;
class LinkOpener;
class TweenSystem;
class PhysicsWorld;
class UiSystem;
class RenderSystem;
class AudioSystem;
namespace app {

struct EngineSystems {
  PrefsSystem* prefs = nullptr;
  Screen* screen = nullptr;
  Input* input = nullptr;
  LinkOpener* links = nullptr;
  TweenSystem* tweens = nullptr;
  PhysicsWorld* physics = nullptr;
  UiSystem* ui = nullptr;
  RenderSystem* render = nullptr;
  AudioSystem* audio = nullptr;
};

struct EngineSetup {
  int screenWidth = 1280;
  int screenHeight = 720;
  std::unique_ptr<RenderBackend> renderBackend;  // null: draws nothing
  bool desktopLinks = false;                     // open links in the browser
};

EngineSystems AddEngineSystems(World& world, const RunOptions& options, EngineSetup setup);

// The orientation --orientation forces, or none for "auto".
std::optional<Orientation> ForcedOrientation(const RunOptions& options);

// Registers the game's scenes and the show-case, then loads the first one
// (the show-case with --demo). False when it is missing.
bool LoadFirstScene(World& world, const RunOptions& options);

}  // namespace app
}  // namespace pursuit
