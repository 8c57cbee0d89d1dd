#include "app/headless_runner.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/checksum.h"
#include "engine/core/world.h"
#include "game/game_scenes.h"

namespace pursuit::app {

int RunHeadless(const RunOptions& options) {
  World world(options.seed);
  game::RegisterScenes(world);
  if (!world.LoadSceneNow(game::kFirstScene)) return 1;
  const auto frames = static_cast<long>(std::llround(options.seconds / options.step));
  for (long i = 0; i < frames && !world.quitRequested(); ++i) world.Frame(options.step);
  fmt::print("frames={} steps={} scene={} time={:.3f} objects={} checksum={:016x}\n",
             world.time().frameCount(), world.time().fixedStepCount(), world.sceneName(),
             world.time().time(), world.objectCount(), WorldChecksum(world));
  return 0;
}

}  // namespace pursuit::app
