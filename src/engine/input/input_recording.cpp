/*
 * Writes input snapshots to a text file and plays them back. A recording is a version line, a
 * screen line, a run line, one line per frame and an end line with the frame count. The recorder
 * expects Open, then Write for each frame, then Close. On the replay side, Parser checks the lines
 * one by one and gathers the frames in a single text buffer, from which Next parses one frame per
 * call. A file without an end line still plays but is not marked complete, while a damaged one is
 * refused and leaves the replay empty.
 */
#include "engine/input/input_recording.h"

#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

#include "engine/input/snapshot_text.h"
#include "engine/store/safe_file.h"

namespace pursuit {
namespace {

constexpr std::string_view kMagic = "pursuit-input";
constexpr int kMaxScreenSide = 16384;
// Versions this game plays back; 1 has no run line.
constexpr long kOldestVersion = 1;

}  // namespace

// --- recorder ----------------------------------------------------------------

InputRecorder::~InputRecorder() { Close(); }

bool InputRecorder::Open(const std::string& path, int screenWidth, int screenHeight,
                         std::string& error, const RunFields& run) {
  // Ends a recording still in progress, so that it gets its end line before the handle is
  // replaced.
  Close();
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    error = fmt::format("cannot write the input recording '{}': {}", path, std::strerror(errno));
    return false;
  }
  frames_ = 0;
  failed_ = false;
  std::string header = fmt::format("{} {}\nscreen {} {}\nrun", kMagic, kInputRecordingVersion,
                                   screenWidth, screenHeight);
  // Fields seed=7 and lap=2 give "run seed=7 lap=2", and no fields give a bare "run". The reader
  // splits at spaces and at the first '=', so keys and values must hold no space or line break,
  // and keys no '='.
  for (const auto& [key, value] : run) header += fmt::format(" {}={}", key, value);
  header += '\n';
  // A short write does not make Open fail; failed_ remembers it and Close reports it.
  failed_ = std::fwrite(header.data(), 1, header.size(), file_) != header.size();
  // The buffer is cleared and reused by Write, so it seldom has to grow during play.
  line_.reserve(512);
  return true;
}

void InputRecorder::Write(const InputSnapshot& snapshot) {
  if (!file_) return;
  line_.clear();
  AppendSnapshotLine(snapshot, line_);
  line_ += '\n';
  if (std::fwrite(line_.data(), 1, line_.size(), file_) != line_.size()) failed_ = true;
  // Hands each frame to the system at once, so a crash of the game loses at most the frame being
  // written. Such a file has no end line and reads as incomplete.
  if (std::fflush(file_) != 0) failed_ = true;
  ++frames_;
}

bool InputRecorder::Close() {
  // A repeated call gives the earlier result again and writes no second end line; the destructor
  // relies on this.
  if (!file_) return !failed_;
  const std::string end = fmt::format("end {}\n", frames_);
  if (std::fwrite(end.data(), 1, end.size(), file_) != end.size()) failed_ = true;
  // Closing may still have bytes to write, so its failure counts as a failed recording.
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  return !failed_;
}

// --- replay ------------------------------------------------------------------

class InputReplay::Parser {
 public:
  // Fills the replay's own fields while it reads, so the caller has to Reset the replay before
  // parsing and again after a refusal.
  explicit Parser(InputReplay& replay) : r_(replay) {}

  // One line without its line end; `ended` tells whether a newline followed.
  bool Line(std::string_view line, bool ended, std::string& error) {
    ++number_;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // endCount_ stays at -1 until the end line is read; after that, any further line refuses the
    // file.
    if (endCount_ >= 0) {
      error = fmt::format("line {} follows the end line", number_);
      return false;
    }
    if (number_ == 1) return Version(line, error);
    if (number_ == 2) return Screen(line, error);
    // Version 1 has no run line, so its third line falls through and is read as a frame or as the
    // end line.
    if (number_ == 3 && r_.version_ >= 2) return Run(line, error);
    if (line.starts_with("end ")) {
      if (!ParseInt(line.substr(4), endCount_) || endCount_ < 0) {
        error =
            fmt::format("line {} (the end line) is {}", number_, ended ? "damaged" : "cut short");
        return false;
      }
      // Catches lost frames, and also an end line cut in a way that still reads as a number: "end
      // 12" left of "end 120" does not match 120 frames.
      if (static_cast<size_t>(endCount_) != r_.lineStarts_.size()) {
        error = fmt::format("it says it holds {} frames but holds {}", endCount_,
                            r_.lineStarts_.size());
        return false;
      }
      return true;
    }
    // Parsed here just to check it; scratch_ is overwritten by the next line, and it is the text
    // that is kept.
    if (!ParseSnapshotLine(line, scratch_, why_)) {
      // A line the recorder never finished reads as cut short, not as garbage.
      error = ended ? fmt::format("line {}: {}", number_, why_)
                    : fmt::format("line {} is cut short", number_);
      return false;
    }
    // The offset is taken before the text is added. A first frame of 40 characters starts at 0,
    // and the second at 41, after the newline.
    r_.lineStarts_.push_back(r_.text_.size());
    r_.text_.append(line);
    r_.text_ += '\n';
    return true;
  }

  // The header lines were all there (the frames are not looked at).
  bool Header(std::string& error) {
    // Enough for a caller who wants the header alone; complete_ stays false. With too few lines,
    // Finish words the error.
    if (number_ >= (r_.version_ >= 2 ? 3 : 2)) return true;
    return Finish(error);
  }

  bool Finish(std::string& error) {
    const int needed = r_.version_ >= 2 ? 3 : 2;
    if (number_ < needed) {
      error = number_ == 0   ? "the file is empty"
              : number_ == 1 ? "it has no screen line"
                             : "it has no run line";
      return false;
    }
    // A missing end line is no error, it just leaves the recording marked as incomplete.
    r_.complete_ = endCount_ >= 0;
    return true;
  }

 private:
  bool Version(std::string_view line, std::string& error) {
    // The length is tested before the character after the magic word is read, as a line holding
    // nothing but that word has none.
    if (!line.starts_with(kMagic) || line.size() <= kMagic.size() || line[kMagic.size()] != ' ') {
      error = "it is not an input recording";
      return false;
    }
    long version = 0;
    if (!ParseInt(line.substr(kMagic.size() + 1), version)) {
      error = "its version line is damaged";
      return false;
    }
    if (version < kOldestVersion || version > kInputRecordingVersion) {
      error = fmt::format("it was made in format version {}, this game reads versions {} to {}",
                          version, kOldestVersion, kInputRecordingVersion);
      return false;
    }
    r_.version_ = static_cast<int>(version);
    return true;
  }

  bool Screen(std::string_view line, std::string& error) {
    // 7 is the length of "screen ". In "screen 1280 720" the second space is at 11, so the width
    // is the 4 characters from 7. The checks below run left to right, so substr is not reached on
    // a line that is too short for it.
    const size_t space = line.find(' ', 7);
    long w = 0, h = 0;
    if (!line.starts_with("screen ") || space == std::string_view::npos ||
        !ParseInt(line.substr(7, space - 7), w) || !ParseInt(line.substr(space + 1), h) || w < 1 ||
        h < 1 || w > kMaxScreenSide || h > kMaxScreenSide) {
      error = "line 2 (the screen size) is damaged";
      return false;
    }
    r_.screenWidth_ = static_cast<int>(w);
    r_.screenHeight_ = static_cast<int>(h);
    return true;
  }

  bool Run(std::string_view line, std::string& error) {
    if (line != "run" && !line.starts_with("run ")) {
      error = "line 3 (the run line) is missing";
      return false;
    }
    // Leaves each field with its leading space, which the loop takes off before reading the field.
    line.remove_prefix(3);
    while (!line.empty()) {
      if (line.front() != ' ') break;
      line.remove_prefix(1);
      const size_t end = std::min(line.find(' '), line.size());
      const std::string_view field = line.substr(0, end);
      const size_t eq = field.find('=');
      // Leaving the loop here keeps the bad field in `line`, and the test after the loop reports
      // that as damage. Up to 32 fields are taken. A value may be empty or contain '=' itself.
      if (eq == 0 || eq == std::string_view::npos || r_.run_.size() >= 32) break;
      r_.run_.emplace_back(std::string(field.substr(0, eq)), std::string(field.substr(eq + 1)));
      line.remove_prefix(end);
    }
    if (!line.empty()) {
      error = "line 3 (the run line) is damaged";
      return false;
    }
    return true;
  }

  static bool ParseInt(std::string_view s, long& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole text must be the number, so "12x" and an empty string are refused.
    return ec == std::errc{} && end == s.data() + s.size();
  }

  InputReplay& r_;
  int number_ = 0;
  long endCount_ = -1;
  InputSnapshot scratch_;
  std::string why_;
};

void InputReplay::Reset() {
  text_.clear();
  lineStarts_.clear();
  run_.clear();
  next_ = 0;
  version_ = 0;
  screenWidth_ = screenHeight_ = 0;
  complete_ = false;
}

bool InputReplay::ReadLines(const std::string& path, long maxLines, std::string& error) {
  Reset();
  ReadStatus status = ReadStatus::Failed;
  std::string why;
  const int fd = OpenRegularForReading(path, &status, &why);
  if (fd < 0) {
    error = status == ReadStatus::Missing
                ? fmt::format("cannot read the input recording '{}': no such file", path)
                : fmt::format("cannot read the input recording '{}': {}", path, why);
    return false;
  }
  struct stat st;
  // Measured on the open descriptor rather than the path, so the size belongs to the file that is
  // about to be read.
  if (::fstat(fd, &st) != 0 || st.st_size > kMaxInputRecordingBytes) {
    ::close(fd);
    error =
        fmt::format("the input recording '{}' is far too large to be one ({} MB; at most {} MB)",
                    path, st.st_size >> 20, kMaxInputRecordingBytes >> 20);
    return false;
  }
  // From here the stream owns the descriptor, and fclose closes it too; the failure paths up to
  // this point close it by hand.
  std::FILE* f = ::fdopen(fd, "rb");
  if (!f) {
    ::close(fd);
    error = fmt::format("cannot read the input recording '{}': {}", path, std::strerror(errno));
    return false;
  }
  Parser parser(*this);
  char* buffer = nullptr;
  size_t capacity = 0;
  long total = 0;
  bool ok = true;
  ssize_t n;
  long lines = 0;
  // getline allocates and enlarges the buffer itself, so it is freed once, after the loop, however
  // the loop ended.
  while (ok && lines++ < maxLines && (n = ::getline(&buffer, &capacity, f)) > 0) {
    total += n;
    if (total > kMaxInputRecordingBytes) {  // it grew while being read
      error = "it grew far too large to be one";
      ok = false;
      break;
    }
    const bool ended = buffer[n - 1] == '\n';
    ok = parser.Line(std::string_view(buffer, static_cast<size_t>(n) - (ended ? 1 : 0)), ended,
                     error);
  }
  // getline returns -1 for the end of the file and for a read error alike, so the stream is asked
  // which it was, before it is closed.
  const bool readError = std::ferror(f) != 0;
  std::free(buffer);
  std::fclose(f);
  if (ok && readError) error = "it cannot be read to the end";
  // `lines` tells how the loop ended. With a limit of 3, running into the limit leaves it at 4 and
  // Header decides; a file that ends after 2 lines leaves it at 3 and Finish decides.
  if (ok && !readError && (lines <= maxLines ? parser.Finish(error) : parser.Header(error))) {
    return true;
  }
  Reset();  // a refused file plays nothing, not the part that read well
  error = fmt::format("the input recording '{}' was refused: {}", path, error);
  return false;
}

bool InputReplay::Open(const std::string& path, std::string& error) {
  return ReadLines(path, std::numeric_limits<long>::max(), error);
}

bool InputReplay::OpenHeader(const std::string& path, std::string& error) {
  // Three lines hold the longest header. In a version 1 file the third is already past the header,
  // and it is checked like any other line.
  return ReadLines(path, 3, error);
}

bool InputReplay::Load(std::string text, std::string& error) {
  Reset();
  // The same line checks as for a file, but the errors carry no path. Parser copies the frames it
  // accepts, so `text` is not needed afterwards.
  Parser parser(*this);
  std::string_view rest = text;
  bool ok = true;
  while (ok && !rest.empty()) {
    const size_t newline = rest.find('\n');
    const bool ended = newline != std::string_view::npos;
    ok = parser.Line(rest.substr(0, ended ? newline : rest.size()), ended, error);
    rest.remove_prefix(ended ? newline + 1 : rest.size());
  }
  if (ok && parser.Finish(error)) return true;
  Reset();
  return false;
}

bool InputReplay::Next(InputSnapshot& out) {
  if (finished()) return false;
  const size_t start = lineStarts_[next_++];
  // Found for each frame, because Parser adds a newline after every line it keeps, even one that
  // had none in the source.
  const size_t end = text_.find('\n', start);
  std::string why;
  // Every line was checked in Load, so this cannot fail; the check stays cheap.
  return ParseSnapshotLine(std::string_view(text_).substr(start, end - start), out, why);
}

}  // namespace pursuit
