#pragma once
// What a recording says about the run it was made in (seed, stage, car, frame
// step, menu, carried powerup), so that --replay plays the same game: the
// recording's values are taken for every option left out, and an option given
// with another value is refused, since the replay would silently become
// another game.
#include <string>

#include "app/run_options.h"
#include "engine/input/input_recording.h"

namespace pursuit::app {

// The run line written into a recording of a session with these options.
RunFields RecordedRunFields(const RunOptions& options);

// Takes the recording's run into `options`. False with a message for the
// player when an option conflicts with it or a field is damaged.
bool ApplyRecordedRun(RunOptions& options, const RunFields& run, std::string& error);

// With --replay: reads the recording's header and applies it. False with a
// message (exit code 2) when it cannot be read or conflicts.
bool ResolveReplayOptions(RunOptions& options, std::string& error);

}  // namespace pursuit::app
