#pragma once
// Where each frame's input comes from and where it goes: a replay file
// (--replay) stands in for the devices while it lasts, and every snapshot the
// game sees is written to the recording (--record). Used by both front ends.
#include <string>

#include "app/run_options.h"
#include "engine/input/input_recording.h"
#include "game/autopilot.h"

namespace pursuit::app {

class InputFeed {
 public:
  // Opens the files the options name. False with a message for the player
  // when the replay is unreadable, damaged or of another version, or the
  // recording cannot be written (the program then exits with code 2).
  bool Open(const RunOptions& options, int screenWidth, int screenHeight, std::string& error);

  bool replaying() const { return replaying_; }
  // The replay has run out (always false without one).
  bool replayFinished() const { return replaying_ && replay_.finished(); }
  const InputReplay& replay() const { return replay_; }

  // Replaces `snapshot` by the next replayed frame while the replay lasts
  // (the devices are ignored until it ends), lets the autopilot (--autopilot)
  // add its input, and records the result.
  void Feed(InputSnapshot& snapshot);
  // Finishes the recording; false when any of it could not be written.
  bool Close();

 private:
  InputReplay replay_;
  InputRecorder recorder_;
  bool replaying_ = false;
  bool autopilotOn_ = false;
  Autopilot autopilot_;
};

}  // namespace pursuit::app
