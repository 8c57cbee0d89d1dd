#pragma once
#include "app/run_options.h"

namespace pursuit::app {

// Runs the game with null backends for options.seconds of frames of
// options.step and prints one summary line. Returns the process exit code.
int RunHeadless(const RunOptions& options);

}  // namespace pursuit::app
