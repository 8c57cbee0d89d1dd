#include "engine/store/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"

namespace pursuit {
namespace {

std::string Errno(std::string_view what, const std::string& path) {
  return fmt::format("{} {}: {}", what, path, std::strerror(errno));
}

bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// The rename is only durable once the directory entry itself reaches the disk.
void SyncDirectory(const std::string& path) {
  std::string dir = std::filesystem::path(path).parent_path().string();
  if (dir.empty()) dir = ".";
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The current file becomes the backup. A hard link keeps `path` in place the
// whole time; where links are not supported the file is moved, which leaves a
// short moment with only the backup present (still never a partial file).
// `moved` tells the caller to move it back should the final rename fail.
bool KeepBackup(const std::string& path, bool* moved, std::string* why) {
  *moved = false;
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return true;  // first save: nothing to keep
  const std::string bak = BackupPath(path);
  if (::unlink(bak.c_str()) != 0 && errno != ENOENT) {
    *why = Errno("cannot replace backup", bak);
    return false;
  }
  if (::link(path.c_str(), bak.c_str()) == 0) return true;
  if (::rename(path.c_str(), bak.c_str()) == 0) {
    *moved = true;
    return true;
  }
  *why = Errno("cannot keep backup", bak);
  return false;
}

}  // namespace

std::string BackupPath(std::string_view path) { return std::string(path) + ".bak"; }

bool WriteFileAtomic(const std::string& path, std::span<const uint8_t> bytes, std::string* error) {
  std::string why;
  const std::string tmp = path + ".tmp";
  int fd = -1;
  auto fail = [&] {
    if (fd >= 0) ::close(fd);
    // Only a file we created; a directory of that name is left alone (unlink refuses it).
    if (!path.empty()) ::unlink(tmp.c_str());
    std::string line = fmt::format("Could not save {}: {}", path.empty() ? "(no name)" : path, why);
    log::Platform("{}", line);
    if (error) *error = line;
    return false;
  };
  if (path.empty()) {
    why = "no file name";
    return fail();
  }

  fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = Errno("cannot create", tmp);
    return fail();
  }
  if (!WriteAll(fd, bytes.data(), bytes.size())) {
    why = Errno("cannot write", tmp);
    return fail();
  }
  if (::fsync(fd) != 0) {
    why = Errno("cannot flush", tmp);
    return fail();
  }
  const int closed = ::close(fd);
  fd = -1;
  if (closed != 0) {
    why = Errno("cannot close", tmp);
    return fail();
  }
  bool moved = false;
  if (!KeepBackup(path, &moved, &why)) return fail();
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    why = Errno("cannot rename into", path);
    if (moved) ::rename(BackupPath(path).c_str(), path.c_str());
    return fail();
  }
  SyncDirectory(path);
  return true;
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error) {
  return WriteFileAtomic(
      path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
      error);
}

std::optional<Bytes> ReadFile(const std::string& path, std::string* error) {
  if (error) error->clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT && error) *error = Errno("cannot open", path);
    return std::nullopt;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (error) *error = fmt::format("cannot read {}: not a regular file", path);
    ::close(fd);
    return std::nullopt;
  }
  Bytes out;
  out.reserve(static_cast<size_t>(st.st_size));
  uint8_t buf[16384];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (error) *error = Errno("cannot read", path);
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    out.insert(out.end(), buf, buf + n);
  }
  ::close(fd);
  return out;
}

}  // namespace pursuit
