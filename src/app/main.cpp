// The pursuit program: the game in a window, or headless for tests and benchmarks.
#include <cstdlib>

#include "app/boot_timings.h"
#include "app/headless_runner.h"
#include "app/run_options.h"
#include "app/windowed_runner.h"
#include "engine/core/log.h"

namespace {

bool HasDisplay() {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (display && *display) || (wayland && *wayland);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace pursuit;
  app::MarkProgramStart();
  const app::ParseResult parsed = app::ParseRunOptions(argc, argv);
  if (!parsed.options) return parsed.exitCode;
  const app::RunOptions& options = *parsed.options;
  log::SetDevEnabled(options.devLog);
  if (!options.headless) {
    if (!HasDisplay()) {
      log::Platform("no display found: running headless instead");
    } else {
      const app::WindowedResult windowed = app::RunWindowed(options);
      if (windowed.ran) return windowed.exitCode;
      log::Platform("the window could not be opened: running headless instead");
    }
  }
  return app::RunHeadless(options);
}
