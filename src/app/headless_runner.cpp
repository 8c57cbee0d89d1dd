#include "app/headless_runner.h"

#include <fmt/format.h>

#include <cmath>

#include "app/boot_timings.h"
#include "app/engine_systems.h"
#include "app/input_feed.h"
#include "app/menu_opener.h"
#include "app/ui_feed.h"
#include "engine/core/checksum.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/run_summary.h"
#include "progress/general_manager.h"
#include "progress/table_manager.h"

namespace pursuit::app {
namespace {

// One frame: the input (replayed or idle) goes to Input and the interface,
// then the world runs for the frame's length.
double RunFrame(World& world, const EngineSystems& systems, InputFeed& feed, double step,
                game::PhaseTrail& trail, game::TileCount& tiles, game::SessionTally& tally,
                MenuOpener& opener) {
  opener.Step(world);
  InputSnapshot snapshot;
  snapshot.deltaTime = step;
  feed.Feed(snapshot);
  PlayHeadlessFrame(world, systems, snapshot);
  trail.Observe(world);
  tiles.Observe(world);
  tally.Observe(world);
  return snapshot.deltaTime;
}

// What the session left in the player's progress: cars unlocked in the
// directory and the total of stars.
std::string ProgressFields() {
  const GeneralManager* general = GeneralManager::Instance();
  const TableManager* table = TableManager::Instance();
  return fmt::format("unlocked={} stars={}", general ? general->unlockedCount() : 0,
                     table ? table->getTotalCount() : 0);
}

}  // namespace

void PlayHeadlessFrame(World& world, const EngineSystems& systems, const InputSnapshot& snapshot) {
  systems.input->BeginFrame(snapshot);
  FeedUi(*systems.input, *systems.ui);
  world.Frame(snapshot.deltaTime);
}

std::string HeadlessSummaryLine(const World& world, const game::PhaseTrail& trail,
                                const game::TileCount& tiles, const game::SessionTally& tally) {
  return fmt::format(
      "frames={} steps={} scene={} time={:.3f} objects={} {} {} tiles={} {} phases={} "
      "checksum={:016x}",
      world.time().frameCount(), world.time().fixedStepCount(), world.sceneName(),
      world.time().time(), world.objectCount(), game::RunSummaryFields(world), tally.Fields(),
      tiles.tiles(), ProgressFields(), trail.trail(), WorldChecksum(world));
}

int RunHeadless(const RunOptions& options) {
  InputFeed feed;
  std::string error;
  // A replay brings the screen its touches were made on; otherwise --size or 720p.
  int width = options.windowWidth > 0 ? options.windowWidth : 1280;
  int height = options.windowHeight > 0 ? options.windowHeight : 720;
  if (!feed.Open(options, width, height, error)) {
    log::Platform("{}", error);
    return 2;
  }
  if (feed.replaying()) {
    width = feed.replay().screenWidth();
    height = feed.replay().screenHeight();
  }

  World world(options.seed);
  EngineSetup setup;
  setup.screenWidth = width;
  setup.screenHeight = height;
  const EngineSystems systems = AddEngineSystems(world, options, std::move(setup));
  SyncUiScreen(*systems.screen, *systems.ui);
  if (!LoadFirstScene(world, options)) return 1;
  game::PhaseTrail trail;
  game::TileCount tiles;
  game::SessionTally tally;
  MenuOpener opener(options.menu, options.car.value_or(-1));
  BootTimings timings(options.bootTimings);

  if (feed.replaying()) {
    // The recording's own frames, each as long as it was; with --seconds the
    // run is cut there or goes on idle after the recording.
    double elapsed = 0.0;
    while (!world.quitRequested()) {
      const bool done =
          options.secondsGiven ? elapsed + 1e-9 >= options.seconds : feed.replayFinished();
      if (done) break;
      elapsed += RunFrame(world, systems, feed, options.step, trail, tiles, tally, opener);
      timings.FrameShown(world);
    }
  } else {
    const auto frames = static_cast<long>(std::llround(options.seconds / options.step));
    for (long i = 0; i < frames && !world.quitRequested(); ++i) {
      RunFrame(world, systems, feed, options.step, trail, tiles, tally, opener);
      timings.FrameShown(world);
    }
  }
  if (!feed.Close()) log::Platform("the input recording '{}' is incomplete", options.recordFile);
  if (!options.screenshotFile.empty()) {
    log::Platform("no screenshot written: a headless run draws nothing");
  }
  fmt::print("{}\n", HeadlessSummaryLine(world, trail, tiles, tally));
  return options.screenshotFile.empty() ? 0 : 1;
}

}  // namespace pursuit::app
