#pragma once
// Input recordings: the per-frame snapshots of a session in a text file, for
// bug reports (--record) and for playing a session back (--replay).
//
//   pursuit-input 1          format name and version
//   screen 1280 720          the screen size the touches were made on
//   f ...                    one line per frame, see snapshot_text.h
//   end 600                  the number of frame lines
//
// A recording cut short by a crash has no end line; it still plays back, since
// such files are the ones worth sending. Anything else that does not read
// exactly as written — another version, a damaged line, a count that does not
// match — is refused as a whole before the first frame plays.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/input/input_snapshot.h"

namespace pursuit {

inline constexpr int kInputRecordingVersion = 1;

class InputRecorder {
 public:
  InputRecorder() = default;
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;
  ~InputRecorder();

  // Creates (or replaces) the file and writes the header; false with the
  // reason in `error` when the file cannot be written.
  bool Open(const std::string& path, int screenWidth, int screenHeight, std::string& error);
  bool isOpen() const { return file_ != nullptr; }
  // One frame. Each line is flushed so that a crash keeps what came before it.
  void Write(const InputSnapshot& snapshot);
  // Writes the end line and closes; false when any write failed.
  bool Close();
  long frames() const { return frames_; }

 private:
  std::FILE* file_ = nullptr;
  std::string line_;
  long frames_ = 0;
  bool failed_ = false;
};

class InputReplay {
 public:
  // Reads and checks the whole file; false with a message for the player in
  // `error` (which names the line at fault).
  bool Open(const std::string& path, std::string& error);
  // Same from text in memory.
  bool Load(std::string text, std::string& error);

  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  size_t frameCount() const { return lineStarts_.size(); }
  bool complete() const { return complete_; }  // has its end line
  bool finished() const { return next_ >= lineStarts_.size(); }
  // The next frame; false (and `out` untouched) once all have played.
  bool Next(InputSnapshot& out);

 private:
  bool Parse(std::string text, std::string& error);

  std::string text_;
  std::vector<size_t> lineStarts_;  // start offset of each frame line
  size_t next_ = 0;
  int screenWidth_ = 0;
  int screenHeight_ = 0;
  bool complete_ = false;
};

}  // namespace pursuit
