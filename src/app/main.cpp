// The pursuit program: the game in a window, or headless for tests and benchmarks.
#include <cstdlib>

#include "app/headless_runner.h"
#include "app/run_options.h"
#include "engine/core/log.h"

int main(int argc, char** argv) {
  using namespace pursuit;
  const app::ParseResult parsed = app::ParseRunOptions(argc, argv);
  if (!parsed.options) return parsed.exitCode;
  const app::RunOptions& options = *parsed.options;
  log::SetDevEnabled(options.devLog);
  if (!options.headless) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) {
      log::Platform("no display found: running a short headless demo instead");
    } else {
      log::Platform("the windowed front end is not built yet: running headless");
    }
  }
  return app::RunHeadless(options);
}
