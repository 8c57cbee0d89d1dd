#include "app/input_feed.h"

#include "app/recorded_run.h"
#include "engine/core/world.h"

namespace pursuit::app {

bool InputFeed::Open(const RunOptions& options, int screenWidth, int screenHeight,
                     std::string& error) {
  autopilotOn_ = options.autopilot;
  if (!options.replayFile.empty()) {
    if (!replay_.Open(options.replayFile, error)) return false;
    replaying_ = true;
  }
  if (!options.recordFile.empty()) {
    if (!options.replayFile.empty() && options.recordFile == options.replayFile) {
      error = "--record and --replay name the same file";
      return false;
    }
    if (!recorder_.Open(options.recordFile, screenWidth, screenHeight, error,
                        RecordedRunFields(options))) {
      return false;
    }
  }
  return true;
}

void InputFeed::Feed(InputSnapshot& snapshot) {
  if (replaying_ && !replay_.finished()) {
    // The recorded frame, its length included: the session repeats exactly.
    replay_.Next(snapshot);
  } else if (autopilotOn_) {
    if (const World* world = World::current()) autopilot_.Drive(*world, snapshot);
  }
  // After the replay the devices have the game again (headless: nothing pressed).
  recorder_.Write(snapshot);
}

bool InputFeed::Close() { return recorder_.Close(); }

}  // namespace pursuit::app
