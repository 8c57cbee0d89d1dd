#include "engine/store/guarded_file.h"

#include <sodium.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "engine/core/log.h"

namespace pursuit {
namespace {

constexpr std::string_view kDigestTag = "sha256 ";
constexpr size_t kDigestHexLength = 64;
// Room for every copy of the chain and the ones in flight during a write.
constexpr size_t kMaxDigests = 16;

bool IsHexDigest(std::string_view s) {
  return s.size() == kDigestHexLength && std::all_of(s.begin(), s.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

bool Contains(const std::vector<std::string>& list, const std::string& d) {
  return std::find(list.begin(), list.end(), d) != list.end();
}

void AddOnce(std::vector<std::string>& list, const std::string& d) {
  if (!Contains(list, d)) list.push_back(d);
}

}  // namespace

std::string GuardedFile::GenerationPath(int generation) const {
  if (generation <= 0) return path_;
  if (generation == 1) return BackupPath(path_);
  return BackupPath(path_) + std::to_string(generation);
}

std::string GuardedFile::DigestPath() const { return path_ + ".sha256"; }

std::string GuardedFile::Digest(const Bytes& bytes) {
  static const bool ready = sodium_init() >= 0;
  (void)ready;
  unsigned char out[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(out, bytes.data(), bytes.size());
  std::string hex(kDigestHexLength, '0');
  sodium_bin2hex(hex.data(), hex.size() + 1, out, sizeof out);
  return hex;
}

std::vector<std::string> GuardedFile::ReadDigests(bool* present) const {
  *present = false;
  Bytes raw;
  std::vector<std::string> digests;
  if (ReadRegularFile(DigestPath(), raw, nullptr, 64 * 1024) != ReadStatus::Ok) return digests;
  std::string_view text(reinterpret_cast<const char*>(raw.data()), raw.size());
  while (!text.empty()) {
    const size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.starts_with(kDigestTag)) continue;
    const std::string_view hex = line.substr(kDigestTag.size());
    if (IsHexDigest(hex) && digests.size() < kMaxDigests) AddOnce(digests, std::string(hex));
  }
  *present = !digests.empty();
  return digests;
}

bool GuardedFile::WriteDigests(const std::vector<std::string>& digests, std::string* error) const {
  std::string text;
  for (size_t i = 0; i < digests.size() && i < kMaxDigests; ++i) {
    text += kDigestTag;
    text += digests[i];
    text += '\n';
  }
  return ReplaceFileAtomic(
      DigestPath(),
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()), error);
}

DigestCheck GuardedFile::Check(const Bytes& bytes) const {
  bool present = false;
  const std::vector<std::string> digests = ReadDigests(&present);
  if (!present) return DigestCheck::NoDigest;
  return Contains(digests, Digest(bytes)) ? DigestCheck::Verified : DigestCheck::Mismatch;
}

GuardedFile::Copy GuardedFile::Read(int generation) const {
  Copy copy;
  copy.status = ReadRegularFile(GenerationPath(generation), copy.bytes, &copy.error);
  if (copy.status == ReadStatus::Ok) copy.check = Check(copy.bytes);
  return copy;
}

std::string GuardedFile::SetAside(int generation, std::string_view label) const {
  const std::string path = GenerationPath(generation);
  std::string error;
  std::string aside = MoveAside(path, label, &error);
  if (aside.empty()) log::Platform("Could not set {} aside: {}", path, error);
  return aside;
}

bool GuardedFile::Rotate(const Bytes& current, std::string* error) const {
  Copy newest = Read(1);
  if (newest.status == ReadStatus::Ok && newest.bytes == current) return true;  // already kept
  for (int g = kBackups; g >= 1; --g) {
    const std::string to = GenerationPath(g);
    const FileKind kindTo = FileKindAt(to);
    if (kindTo != FileKind::Missing && kindTo != FileKind::Regular) {
      const std::string aside = SetAside(g, "not-a-file");
      if (!aside.empty())
        log::Platform("{} was {}; moved it to {}", to, FileKindName(kindTo), aside);
    }
    if (g == 1) break;
    const std::string from = GenerationPath(g - 1);
    const FileKind kindFrom = FileKindAt(from);
    if (kindFrom == FileKind::Missing) continue;
    if (kindFrom != FileKind::Regular) {
      const std::string aside = SetAside(g - 1, "not-a-file");
      if (!aside.empty()) {
        log::Platform("{} was {}; moved it to {}", from, FileKindName(kindFrom), aside);
      }
      continue;
    }
    // Over the older copy: the oldest generation drops out here.
    if (std::rename(from.c_str(), to.c_str()) != 0) {
      if (error) *error = fmt::format("cannot move {} to {}", from, to);
      return false;
    }
  }
  const std::string bak = GenerationPath(1);
  ::unlink(bak.c_str());
  // A hard link keeps the current copy in place the whole time.
  if (::link(path_.c_str(), bak.c_str()) == 0) return true;
  return ReplaceFileAtomic(bak, current, error);
}

bool GuardedFile::Write(const Bytes& bytes, const IsGood& isGood, std::string* error) {
  auto fail = [&](std::string why) {
    const std::string line = fmt::format("Could not save {}: {}", path_, why);
    log::Platform("{}", line);
    if (error) *error = line;
    return false;
  };
  const std::string digest = Digest(bytes);
  bool listed = false;
  const std::vector<std::string> before = ReadDigests(&listed);
  const Copy current = Read(0);

  if (current.status == ReadStatus::Ok && current.bytes == bytes) {
    if (Contains(before, digest)) return true;
    std::vector<std::string> digests{digest};
    for (const auto& d : before) AddOnce(digests, d);
    std::string why;
    return WriteDigests(digests, &why) || fail(why);
  }

  const bool keepCurrent = current.status == ReadStatus::Ok && isGood(current.bytes, current.check);
  // First the list learns the new content (and keeps every digest it had), so
  // a crash at any later moment leaves each copy with its digest listed.
  std::vector<std::string> digests{digest};
  if (keepCurrent) AddOnce(digests, Digest(current.bytes));
  for (const auto& d : before) AddOnce(digests, d);
  std::string why;
  if (!WriteDigests(digests, &why)) return fail(why);

  if (keepCurrent) {
    if (!Rotate(current.bytes, &why)) return fail(why);
  } else if (current.status == ReadStatus::Ok || current.status == ReadStatus::TooLarge) {
    // A copy that failed its checks leaves the chain without pushing a good one out.
    const std::string aside = SetAside(0, "damaged");
    if (!aside.empty()) log::Platform("{} did not pass its checks; kept as {}", path_, aside);
  }
  if (!ReplaceFileAtomic(path_, bytes, &why)) return fail(why);

  // Digests of copies that dropped out of the chain do no harm (their content
  // was good), so the list is trimmed to the copies that are there only once
  // it grows long, or to vouch for backups from before there was a list,
  // which are judged as the caller judges files of other programs.
  if (listed && digests.size() <= kMaxDigests / 2) return true;
  std::vector<std::string> kept{digest};
  for (int g = 1; g <= kBackups; ++g) {
    Copy copy;
    if (ReadRegularFile(GenerationPath(g), copy.bytes) != ReadStatus::Ok) continue;
    const std::string d = Digest(copy.bytes);
    if (Contains(digests, d) || (!listed && isGood(copy.bytes, DigestCheck::NoDigest))) {
      AddOnce(kept, d);
    }
  }
  WriteDigests(kept, &why);  // a failure leaves the longer list, which is still right
  return true;
}

}  // namespace pursuit
