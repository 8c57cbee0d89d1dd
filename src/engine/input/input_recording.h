#pragma once
// Input recordings: the per-frame snapshots of a session in a text file, for
// bug reports (--record) and for playing a session back (--replay).
//
//   pursuit-input 2          format name and version
//   screen 1280 720          the screen size the touches were made on
//   run seed=1 stage=0 ...   what the session was started with (key=value
//                            fields the program chooses; not in version 1)
//   f ...                    one line per frame, see snapshot_text.h
//   end 600                  the number of frame lines
//
// A recording cut short by a crash has no end line; it still plays back, since
// such files are the ones worth sending. Line ends may be CRLF (a file that
// went through a Windows editor or mail) and the last line may lack its
// newline. Anything else that does not read exactly as written — another
// version, a damaged line, a count that does not match — is refused as a whole
// before the first frame plays. Files are read as a stream, line by line, and
// refused unread above kMaxInputRecordingBytes.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/input_snapshot.h"

namespace pursuit {

inline constexpr int kInputRecordingVersion = 2;
// Some four hours at 60 frames a second; anything larger is not a recording.
inline constexpr long kMaxInputRecordingBytes = 128L * 1024 * 1024;

// The "run" line: ordered key=value fields.
using RunFields = std::vector<std::pair<std::string, std::string>>;

class InputRecorder {
 public:
  InputRecorder() = default;
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;
  ~InputRecorder();

  // Creates (or replaces) the file and writes the header; false with the
  // reason in `error` when the file cannot be written.
  bool Open(const std::string& path, int screenWidth, int screenHeight, std::string& error,
            const RunFields& run = {});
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
  // Reads and checks only the header lines (version, screen, run), for
  // settling the options before a session starts; the frames are read by Open.
  bool OpenHeader(const std::string& path, std::string& error);

  // The file's format version and its run line (empty for version 1).
  int version() const { return version_; }
  const RunFields& run() const { return run_; }

  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  size_t frameCount() const { return lineStarts_.size(); }
  bool complete() const { return complete_; }  // has its end line
  bool finished() const { return next_ >= lineStarts_.size(); }
  // The next frame; false (and `out` untouched) once all have played.
  bool Next(InputSnapshot& out);

 private:
  // Takes the lines one at a time; false with the reason at the first bad one.
  class Parser;
  void Reset();
  // Streams the file's lines into the parser, stopping after `maxLines`.
  bool ReadLines(const std::string& path, long maxLines, std::string& error);

  std::string text_;  // the frame lines, each ending in '\n'
  RunFields run_;
  int version_ = 0;
  std::vector<size_t> lineStarts_;  // start offset of each frame line
  size_t next_ = 0;
  int screenWidth_ = 0;
  int screenHeight_ = 0;
  bool complete_ = false;
};

}  // namespace pursuit
