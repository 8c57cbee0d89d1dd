#pragma once
// Whole-file reads and crash-safe whole-file writes for the game's data files.
//
// WriteFileAtomic never leaves a half-written file under `path`: the bytes go
// to "<path>.tmp" in the same directory, are flushed to the disk, and only then
// renamed over `path`. The copy that was there before is kept as "<path>.bak"
// so a reader that finds the new file damaged still has the last good one.
// At every moment `path` holds either the old or the new content in full.
//
// Only regular files are ever read or written through. A symlink, directory,
// FIFO, device or socket found at one of the names is never followed, opened
// for reading in a way that could block, or written into: readers report it,
// writers move it aside as "<name>.not-a-file-<n>" (with a platform-log line)
// and carry on, so no leftover of any kind stops saving. The temporary file
// is made with an exclusive create that refuses to go through a link.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pursuit {

using Bytes = std::vector<uint8_t>;

// What is at a path, looked at without following a final symlink.
enum class FileKind { Missing, Regular, Directory, Symlink, Fifo, Device, Socket, Unknown };
FileKind FileKindAt(const std::string& path);
// "a directory", "a symbolic link", ... for messages.
std::string_view FileKindName(FileKind kind);

// "<path>.bak": where WriteFileAtomic keeps the previous copy.
std::string BackupPath(std::string_view path);
// "<path>.tmp": the temporary name of a save in progress.
std::string TemporaryPath(std::string_view path);

// Renames whatever is at `path` (file, link, directory, ...) to the first free
// "<path>.<label>-<n>" without ever replacing an existing name. Answers the
// new name, or empty (with the reason in `error`) when nothing was moved.
std::string MoveAside(const std::string& path, std::string_view label,
                      std::string* error = nullptr);

// False when the file could not be written; `path` then still holds what it
// held before. The reason goes to `error` and the platform log.
bool WriteFileAtomic(const std::string& path, std::span<const uint8_t> bytes,
                     std::string* error = nullptr);
bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr);
// The same without keeping a backup: `path` is simply replaced.
bool ReplaceFileAtomic(const std::string& path, std::span<const uint8_t> bytes,
                       std::string* error = nullptr);

enum class ReadStatus {
  Ok,
  Missing,     // nothing at the path: an ordinary answer (no save yet)
  NotRegular,  // a directory, link, FIFO, device or socket is in the way
  TooLarge,    // larger than the caller accepts
  Failed,      // could not be opened or read
};

// Files larger than this are not the game's (the save file is some 10 KB).
inline constexpr size_t kDefaultMaxReadBytes = size_t(64) << 20;

// Reads a regular file whole into `out`. Never follows a final symlink and
// never blocks on a FIFO; anything but Ok and Missing puts the reason in `error`.
ReadStatus ReadRegularFile(const std::string& path, Bytes& out, std::string* error = nullptr,
                           size_t maxBytes = kDefaultMaxReadBytes);

// The whole file, or nothing when it is missing or cannot be read. A missing
// file is an ordinary answer (no save yet) and leaves `error` empty; any other
// failure puts the reason in `error`.
std::optional<Bytes> ReadFile(const std::string& path, std::string* error = nullptr);

// Opens a regular file for reading as ReadRegularFile does (no link followed,
// no wait on a FIFO) and answers its descriptor, or -1 with `status` and
// `error` saying why. The caller closes it.
int OpenRegularForReading(const std::string& path, ReadStatus* status, std::string* error);

}  // namespace pursuit
