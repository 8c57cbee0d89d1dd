#include "engine/input/input_recording.h"

#include <fmt/format.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>

#include "engine/input/snapshot_text.h"

namespace pursuit {
namespace {

constexpr std::string_view kMagic = "pursuit-input";
// An hour at 60 frames a second is some 30 MB; far beyond that is not a recording.
constexpr long kMaxFileSize = 512L * 1024 * 1024;
constexpr int kMaxScreenSide = 16384;

bool ParseInt(std::string_view s, long& out) {
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc{} && end == s.data() + s.size();
}

}  // namespace

// --- recorder ----------------------------------------------------------------

InputRecorder::~InputRecorder() { Close(); }

bool InputRecorder::Open(const std::string& path, int screenWidth, int screenHeight,
                         std::string& error) {
  Close();
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    error = fmt::format("cannot write the input recording '{}': {}", path, std::strerror(errno));
    return false;
  }
  frames_ = 0;
  failed_ = false;
  const std::string header = fmt::format("{} {}\nscreen {} {}\n", kMagic, kInputRecordingVersion,
                                         screenWidth, screenHeight);
  failed_ = std::fwrite(header.data(), 1, header.size(), file_) != header.size();
  line_.reserve(512);
  return true;
}

void InputRecorder::Write(const InputSnapshot& snapshot) {
  if (!file_) return;
  line_.clear();
  AppendSnapshotLine(snapshot, line_);
  line_ += '\n';
  if (std::fwrite(line_.data(), 1, line_.size(), file_) != line_.size()) failed_ = true;
  if (std::fflush(file_) != 0) failed_ = true;
  ++frames_;
}

bool InputRecorder::Close() {
  if (!file_) return !failed_;
  const std::string end = fmt::format("end {}\n", frames_);
  if (std::fwrite(end.data(), 1, end.size(), file_) != end.size()) failed_ = true;
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  return !failed_;
}

// --- replay ------------------------------------------------------------------

bool InputReplay::Open(const std::string& path, std::string& error) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    error = fmt::format("cannot read the input recording '{}': {}", path, std::strerror(errno));
    return false;
  }
  std::string text;
  char buffer[64 * 1024];
  size_t n = 0;
  bool tooBig = false;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
    if (static_cast<long>(text.size() + n) > kMaxFileSize) {
      tooBig = true;
      break;
    }
    text.append(buffer, n);
  }
  const bool readError = std::ferror(f) != 0;
  std::fclose(f);
  if (tooBig || readError) {
    error = fmt::format("the input recording '{}' is {}", path,
                        tooBig ? "far too large to be one" : "unreadable");
    return false;
  }
  if (!Load(std::move(text), error)) {
    error = fmt::format("the input recording '{}' was refused: {}", path, error);
    return false;
  }
  return true;
}

bool InputReplay::Load(std::string text, std::string& error) {
  if (Parse(std::move(text), error)) return true;
  // A refused file plays nothing, not the part that read well.
  text_.clear();
  lineStarts_.clear();
  return false;
}

bool InputReplay::Parse(std::string text, std::string& error) {
  text_ = std::move(text);
  lineStarts_.clear();
  next_ = 0;
  complete_ = false;
  std::string_view rest = text_;
  size_t offset = 0;
  int lineNumber = 0;
  long endCount = -1;
  InputSnapshot scratch;
  std::string why;
  while (offset < text_.size()) {
    const size_t newline = rest.find('\n');
    if (newline == std::string_view::npos) {
      // Every line the recorder writes ends in a newline; a partial one is damage.
      error = fmt::format("line {} is cut short", lineNumber + 1);
      return false;
    }
    const std::string_view line = rest.substr(0, newline);
    const size_t start = offset;
    offset += newline + 1;
    rest.remove_prefix(newline + 1);
    ++lineNumber;
    if (endCount >= 0) {
      error = fmt::format("line {} follows the end line", lineNumber);
      return false;
    }
    if (lineNumber == 1) {
      if (!line.starts_with(kMagic) || line.size() <= kMagic.size() || line[kMagic.size()] != ' ') {
        error = "it is not an input recording";
        return false;
      }
      long version = 0;
      if (!ParseInt(line.substr(kMagic.size() + 1), version)) {
        error = "its version line is damaged";
        return false;
      }
      if (version != kInputRecordingVersion) {
        error = fmt::format("it was made in format version {}, this game reads version {}", version,
                            kInputRecordingVersion);
        return false;
      }
      continue;
    }
    if (lineNumber == 2) {
      const size_t space = line.find(' ', 7);
      long w = 0, h = 0;
      if (!line.starts_with("screen ") || space == std::string_view::npos ||
          !ParseInt(line.substr(7, space - 7), w) || !ParseInt(line.substr(space + 1), h) ||
          w < 1 || h < 1 || w > kMaxScreenSide || h > kMaxScreenSide) {
        error = "line 2 (the screen size) is damaged";
        return false;
      }
      screenWidth_ = static_cast<int>(w);
      screenHeight_ = static_cast<int>(h);
      continue;
    }
    if (line.starts_with("end ")) {
      if (!ParseInt(line.substr(4), endCount) || endCount < 0) {
        error = fmt::format("line {} (the end line) is damaged", lineNumber);
        return false;
      }
      if (static_cast<size_t>(endCount) != lineStarts_.size()) {
        error =
            fmt::format("it says it holds {} frames but holds {}", endCount, lineStarts_.size());
        return false;
      }
      continue;
    }
    if (!ParseSnapshotLine(line, scratch, why)) {
      error = fmt::format("line {}: {}", lineNumber, why);
      return false;
    }
    lineStarts_.push_back(start);
  }
  if (lineNumber < 2) {
    error = lineNumber == 0 ? "the file is empty" : "it has no screen line";
    return false;
  }
  complete_ = endCount >= 0;
  return true;
}

bool InputReplay::Next(InputSnapshot& out) {
  if (finished()) return false;
  const size_t start = lineStarts_[next_++];
  const size_t end = text_.find('\n', start);
  std::string why;
  // Every line was checked in Load, so this cannot fail; the check stays cheap.
  return ParseSnapshotLine(std::string_view(text_).substr(start, end - start), out, why);
}

}  // namespace pursuit
