/*
 * Prepares a world for its first frame: AddEngineSystems installs the services, then
 * LoadFirstScene registers the scenes and loads the one the options ask for. Later services draw
 * on earlier ones, so the order of calls matters: key bindings come out of the preference store,
 * the interface font out of the cache and the renderer's size out of the screen. The returned
 * struct holds plain pointers to systems added to the world and owns none of them.
 */
#include "app/engine_systems.h"

#include "app/demo_scene.h"
#include "content/boot_scenes.h"
#include "content/stages/stage_builder.h"
#include "engine/audio/audio_system.h"
#include "engine/core/cache_system.h"
#include "engine/core/links.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/xdg_link_opener.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_system.h"
#include "engine/store/prefs_system.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/font_cache.h"
#include "engine/ui/ui_system.h"
#include "game/developer_portals.h"
#include "game/developer_powerup.h"
#include "game/game_scenes.h"
#include "progress/pref_keys.h"
#include "services/client/embedded_games_service.h"
#include "services/games_service_system.h"

namespace pursuit::app {

// The match is exact; other text yields nullopt, which is still passed to ForceOrientation.
std::optional<Orientation> ForcedOrientation(const RunOptions& options) {
  if (options.orientation == "landscape") return Orientation::Landscape;
  if (options.orientation == "portrait") return Orientation::Portrait;
  return std::nullopt;
}

EngineSystems AddEngineSystems(World& world, const RunOptions& options, EngineSetup setup) {
  EngineSystems s;
  s.prefs = &world.AddSystem<PrefsSystem>(DataDirectory::FromEnvironment(options.dataDir));
  // The font atlas and the generated sounds are made once and kept here.
  const FileCache& cache = world.AddSystem<CacheSystem>(FileCache::FromEnvironment()).cache();
  s.screen = &world.AddSystem<Screen>(setup.screenWidth, setup.screenHeight);
  s.screen->ForceOrientation(ForcedOrientation(options));
  s.input = &world.AddSystem<Input>();
  s.input->LoadBindings(s.prefs->store(), pref::kInputBindings);
  if (setup.desktopLinks) {
    s.links = &world.AddSystem<XdgLinkOpener>();
  } else {
    s.links = &world.AddSystem<LinkOpener>();
  }
  s.tweens = &world.AddSystem<TweenSystem>(world);
  s.physics = &world.AddSystem<PhysicsWorld>();
  s.ui = &world.AddSystem<UiSystem>(world, LoadFontCached(cache));
  // Menus for keyboard and pad: a focus always on a button, and its frame shown.
  s.ui->autoSelect = true;
  s.ui->showFocus = true;
  s.render = &world.AddSystem<RenderSystem>(world, std::move(setup.renderBackend));
  // The size is read back from Screen after the orientation was set, not taken from setup, so both
  // start out agreeing.
  s.render->SetScreenSize(s.screen->width(), s.screen->height());
  // The provider outlives this call, so it captures a copy of the pointer; a reference to the
  // local s would dangle after the return.
  UiSystem* ui = s.ui;
  s.render->SetUiProvider([ui] { return &ui->drawList(); });
  s.audio = &world.AddSystem<AudioSystem>(world);
  // The games service: polled once a frame; its answers arrive on this thread.
  const std::string gamesFile =
      s.prefs->dataDirectoryUsable()
          ? s.prefs->dataDirectory().File(games::EmbeddedGamesService::kFileName)
          : std::string();
  world.AddSystem<GamesServiceSystem>(
      GamesServiceSystem::Choose(options.gamesServer, s.prefs->store(), gamesFile));
  // Negative means not asked for. Zero is a real value for both options (powerup number 0, portals
  // from the first second), so the test is >= 0.
  if (options.powerup >= 0) world.AddSystem<DeveloperPowerup>(options.powerup);
  if (options.portalsFrom >= 0) world.AddSystem<DeveloperPortals>(options.portalsFrom);
  return s;
}

bool LoadFirstScene(World& world, const RunOptions& options) {
  content::SetStarterTile(options.startTile);
  game::RegisterScenes(world);
  RegisterDemoScene(world);
  // The order of the tests sets the precedence: the show-case wins over a menu, and a menu over a
  // direct run.
  if (options.demo) return world.LoadSceneNow(kDemoScene);
  if (!options.menu.empty()) {
    // The title with the chosen car and stage; the runner taps on into the menu.
    content::RegisterQuickStart(world, options.stage.value_or(0), options.car.value_or(0),
                                /*toMenus=*/true);
    return world.LoadSceneNow(content::kQuickStartScene);
  }
  // This asks whether the options were given, not their values, so --stage 0 alone starts a run,
  // with car 0 filled in.
  if (options.stage || options.car) {
    // Straight into a run, past the menus.
    content::RegisterQuickStart(world, options.stage.value_or(0), options.car.value_or(0));
    return world.LoadSceneNow(content::kQuickStartScene);
  }
  return world.LoadSceneNow(game::kFirstScene);
}

}  // namespace pursuit::app
