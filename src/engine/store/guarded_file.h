#pragma once
// A data file that no damage can change quietly: the current copy, three
// older generations, and a digest list next to them.
//
//   carInfo.dat          the current copy
//   carInfo.dat.bak      the one before, then .bak2 and .bak3
//   carInfo.dat.sha256   "sha256 <hex>" lines: the SHA-256 of every copy above
//
// The digests live in a file of their own rather than inside the data file,
// so the data file stays byte for byte what other builds of the game write
// and read. A copy whose digest is not in the list is damaged (a flipped bit,
// a cut-off write, or a file put there by hand). Without a list at all, as
// when another program wrote the file, the reader has to judge the content by
// its meaning; Read says which case it is.
//
// Write keeps the chain sound at every moment of a crash: the new digest is
// added to the list before the data file is replaced, and the list is trimmed
// only afterwards. The current copy becomes a backup only when the caller says
// it is good, so a copy that failed its checks never pushes the last good one
// out of the chain.
#include <functional>
#include <string>

#include "engine/store/safe_file.h"

namespace pursuit {

enum class DigestCheck {
  Verified,  // the content is one this game wrote
  NoDigest,  // there is no digest list to compare with
  Mismatch,  // the content is not what was written: damaged
};

class GuardedFile {
 public:
  static constexpr int kBackups = 3;
  // The data files: 0 the current copy, 1 ... kBackups the older ones.
  static constexpr int kGenerations = kBackups + 1;

  explicit GuardedFile(std::string path) : path_(std::move(path)) {}

  const std::string& path() const { return path_; }
  // "<path>", "<path>.bak", "<path>.bak2", "<path>.bak3".
  std::string GenerationPath(int generation) const;
  // "<path>.sha256".
  std::string DigestPath() const;

  struct Copy {
    ReadStatus status = ReadStatus::Missing;
    DigestCheck check = DigestCheck::NoDigest;
    Bytes bytes;
    std::string error;  // why it could not be read
  };
  // Reads one generation and compares it with the digest list.
  Copy Read(int generation) const;
  DigestCheck Check(const Bytes& bytes) const;

  // Whether the current copy may become a backup.
  using IsGood = std::function<bool(const Bytes& bytes, DigestCheck check)>;
  // Makes `bytes` the current copy. False, with the reason in `error` and on
  // the platform log, when it could not be written; the copies there before
  // are then all still in place.
  bool Write(const Bytes& bytes, const IsGood& isGood, std::string* error = nullptr);

  // Moves one generation out of the chain as "<name>.<label>-<n>" and answers
  // the new name (empty when it could not be moved).
  std::string SetAside(int generation, std::string_view label) const;

  // The SHA-256 of `bytes` in lower-case hex.
  static std::string Digest(const Bytes& bytes);

 private:
  // The digests in the list; empty when there is no usable list.
  std::vector<std::string> ReadDigests(bool* present) const;
  bool WriteDigests(const std::vector<std::string>& digests, std::string* error) const;
  // Shifts .bak -> .bak2 -> .bak3 (dropping the oldest) and keeps the current
  // copy as .bak.
  bool Rotate(const Bytes& current, std::string* error) const;

  std::string path_;
};

}  // namespace pursuit
