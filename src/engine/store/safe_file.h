#pragma once
// Whole-file reads and crash-safe whole-file writes for the save file.
//
// WriteFileAtomic never leaves a half-written file under `path`: the bytes go
// to "<path>.tmp" in the same directory, are flushed to the disk, and only then
// renamed over `path`. The copy that was there before is kept as "<path>.bak"
// so a reader that finds the new file damaged still has the last good one.
// At every moment `path` holds either the old or the new content in full.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pursuit {

using Bytes = std::vector<uint8_t>;

// "<path>.bak": where WriteFileAtomic keeps the previous copy.
std::string BackupPath(std::string_view path);

// False when the file could not be written; `path` then still holds what it
// held before. The reason goes to `error` and the platform log.
bool WriteFileAtomic(const std::string& path, std::span<const uint8_t> bytes,
                     std::string* error = nullptr);
bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// The whole file, or nothing when it is missing or cannot be read. A missing
// file is an ordinary answer (no save yet) and leaves `error` empty; any other
// failure puts the reason in `error`.
std::optional<Bytes> ReadFile(const std::string& path, std::string* error = nullptr);

}  // namespace pursuit
