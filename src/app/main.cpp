// The pursuit program: the game in a window, or headless for tests and benchmarks.
#include <cstdio>
#include <cstdlib>

#include "app/boot_timings.h"
#include "app/headless_runner.h"
#include "app/recorded_run.h"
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
  if (!parsed.options) {
    std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
    return parsed.exitCode;
  }
  app::RunOptions options = *parsed.options;
  // A replay brings the seed, stage, car and step it was recorded with.
  if (std::string error; !app::ResolveReplayOptions(options, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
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
