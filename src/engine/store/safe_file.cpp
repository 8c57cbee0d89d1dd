#include "engine/store/safe_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"

namespace pursuit {
namespace {

std::string Errno(std::string_view what, const std::string& path, int err = errno) {
  return fmt::format("{} {}: {}", what, path, std::strerror(err));
}

FileKind KindOf(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::Regular;
  if (S_ISDIR(mode)) return FileKind::Directory;
  if (S_ISLNK(mode)) return FileKind::Symlink;
  if (S_ISFIFO(mode)) return FileKind::Fifo;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return FileKind::Device;
  if (S_ISSOCK(mode)) return FileKind::Socket;
  return FileKind::Unknown;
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

// Makes `path` free for a regular file of ours: a directory, link, FIFO or
// device there is moved aside and reported. False when it cannot be moved.
bool ClearNonRegular(const std::string& path, std::string* why) {
  const FileKind kind = FileKindAt(path);
  if (kind == FileKind::Missing || kind == FileKind::Regular) return true;
  std::string error;
  const std::string aside = MoveAside(path, "not-a-file", &error);
  if (aside.empty()) {
    *why = fmt::format("{} is {} and cannot be moved aside ({})", path, FileKindName(kind), error);
    return false;
  }
  log::Platform("{} was {}, not a file; moved it to {}", path, FileKindName(kind), aside);
  return true;
}

// Creates the temporary file exclusively, never through a link. A leftover
// of a crashed save (a file, or a link someone put there) is removed; unlink
// takes the link itself, never what it points at. Anything else is moved aside.
int CreateTemporary(const std::string& tmp, std::string* why) {
  constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int fd = ::open(tmp.c_str(), kFlags, 0644);
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
    const FileKind kind = FileKindAt(tmp);
    if (kind == FileKind::Regular || kind == FileKind::Symlink) {
      if (::unlink(tmp.c_str()) != 0 && errno != ENOENT) break;
      if (kind == FileKind::Symlink) log::Platform("Removed a symbolic link left at {}", tmp);
    } else if (!ClearNonRegular(tmp, why)) {
      return -1;
    }
  }
  *why = Errno("cannot create", tmp);
  return -1;
}

// The current file becomes the backup. A hard link keeps `path` in place the
// whole time; where links are not supported the file is moved, which leaves a
// short moment with only the backup present (still never a partial file).
// `moved` tells the caller to move it back should the final rename fail.
bool KeepBackup(const std::string& path, bool* moved, std::string* why) {
  *moved = false;
  if (FileKindAt(path) != FileKind::Regular) return true;  // first save: nothing to keep
  const std::string bak = BackupPath(path);
  if (!ClearNonRegular(bak, why)) return false;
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

bool WriteAtomic(const std::string& path, std::span<const uint8_t> bytes, bool keepBackup,
                 std::string* error) {
  std::string why;
  const std::string tmp = TemporaryPath(path);
  int fd = -1;
  bool created = false;
  auto fail = [&] {
    if (fd >= 0) ::close(fd);
    // Only a file we created ourselves is removed.
    if (created) ::unlink(tmp.c_str());
    std::string line = fmt::format("Could not save {}: {}", path.empty() ? "(no name)" : path, why);
    log::Platform("{}", line);
    if (error) *error = line;
    return false;
  };
  if (path.empty()) {
    why = "no file name";
    return fail();
  }
  if (!ClearNonRegular(path, &why)) return fail();
  fd = CreateTemporary(tmp, &why);
  if (fd < 0) return fail();
  created = true;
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
  if (keepBackup && !KeepBackup(path, &moved, &why)) return fail();
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    why = Errno("cannot rename into", path);
    if (moved) ::rename(BackupPath(path).c_str(), path.c_str());
    return fail();
  }
  SyncDirectory(path);
  return true;
}

}  // namespace

FileKind FileKindAt(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return FileKind::Missing;
  return KindOf(st.st_mode);
}

std::string_view FileKindName(FileKind kind) {
  switch (kind) {
    case FileKind::Missing:
      return "missing";
    case FileKind::Regular:
      return "a file";
    case FileKind::Directory:
      return "a directory";
    case FileKind::Symlink:
      return "a symbolic link";
    case FileKind::Fifo:
      return "a named pipe";
    case FileKind::Device:
      return "a device";
    case FileKind::Socket:
      return "a socket";
    case FileKind::Unknown:
      break;
  }
  return "something other than a file";
}

std::string BackupPath(std::string_view path) { return std::string(path) + ".bak"; }
std::string TemporaryPath(std::string_view path) { return std::string(path) + ".tmp"; }

std::string MoveAside(const std::string& path, std::string_view label, std::string* error) {
  for (int n = 1; n < 1000; ++n) {
    const std::string target = fmt::format("{}.{}-{}", path, label, n);
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
      return target;
    }
    if (errno == EEXIST) continue;
    if (errno == EINVAL || errno == ENOSYS) {
      // A filesystem without no-replace renames: look first, then rename.
      if (FileKindAt(target) != FileKind::Missing) continue;
      if (::rename(path.c_str(), target.c_str()) == 0) return target;
    }
    if (error) *error = std::strerror(errno);
    return {};
  }
  if (error) *error = "no free name";
  return {};
}

bool WriteFileAtomic(const std::string& path, std::span<const uint8_t> bytes, std::string* error) {
  return WriteAtomic(path, bytes, true, error);
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error) {
  return WriteFileAtomic(
      path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
      error);
}

bool ReplaceFileAtomic(const std::string& path, std::span<const uint8_t> bytes,
                       std::string* error) {
  return WriteAtomic(path, bytes, false, error);
}

int OpenRegularForReading(const std::string& path, ReadStatus* status, std::string* error) {
  // O_NONBLOCK: opening a FIFO would otherwise wait for a writer forever.
  // O_NOFOLLOW: a link at the name is refused, not followed.
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    if (err == ENOENT) {
      *status = ReadStatus::Missing;
      return -1;
    }
    const FileKind kind = FileKindAt(path);
    if (err == ELOOP || (kind != FileKind::Regular && kind != FileKind::Missing)) {
      *status = ReadStatus::NotRegular;
      if (error) *error = fmt::format("cannot read {}: it is {}", path, FileKindName(kind));
    } else {
      *status = ReadStatus::Failed;
      if (error) *error = Errno("cannot open", path, err);
    }
    return -1;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    *status = ReadStatus::NotRegular;
    if (error) {
      *error = fmt::format("cannot read {}: it is {}", path, FileKindName(KindOf(st.st_mode)));
    }
    ::close(fd);
    return -1;
  }
  // A regular file never blocks; reads go on in the ordinary way.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  *status = ReadStatus::Ok;
  return fd;
}

ReadStatus ReadRegularFile(const std::string& path, Bytes& out, std::string* error,
                           size_t maxBytes) {
  out.clear();
  ReadStatus status = ReadStatus::Failed;
  const int fd = OpenRegularForReading(path, &status, error);
  if (fd < 0) return status;
  struct stat st;
  ::fstat(fd, &st);
  if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    if (error) {
      *error = fmt::format("cannot read {}: {} bytes is more than the {} it may hold", path,
                           st.st_size, maxBytes);
    }
    ::close(fd);
    return ReadStatus::TooLarge;
  }
  out.reserve(static_cast<size_t>(st.st_size));
  uint8_t buf[16384];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (error) *error = Errno("cannot read", path);
      ::close(fd);
      out.clear();
      return ReadStatus::Failed;
    }
    if (n == 0) break;
    if (out.size() + static_cast<size_t>(n) > maxBytes) {  // grew while being read
      if (error) *error = fmt::format("cannot read {}: it grew past {} bytes", path, maxBytes);
      ::close(fd);
      out.clear();
      return ReadStatus::TooLarge;
    }
    out.insert(out.end(), buf, buf + n);
  }
  ::close(fd);
  return ReadStatus::Ok;
}

std::optional<Bytes> ReadFile(const std::string& path, std::string* error) {
  if (error) error->clear();
  Bytes out;
  if (ReadRegularFile(path, out, error) != ReadStatus::Ok) return std::nullopt;
  return out;
}

}  // namespace pursuit
