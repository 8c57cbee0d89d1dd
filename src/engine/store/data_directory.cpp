/*
 * Picks the folder for per-user files and builds paths inside it. FromEnvironment() gathers the
 * inputs, Resolve() takes the first usable one in a fixed order, and the constructor stores the
 * result. Nothing is created on disk until Ensure() is called.
 */
#include "engine/store/data_directory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"

namespace pursuit {
namespace fs = std::filesystem;
namespace {

std::string Normalised(const fs::path& p) {
  std::error_code ec;
  fs::path abs = fs::absolute(p, ec);
  if (ec) abs = p;
  // Works on the text alone, so links are not followed and the folder need not exist: "/a/b/../c/"
  // ends up as "/a/c".
  std::string s = abs.lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

}  // namespace

std::string DataDirectory::Resolve(const DataDirectoryInputs& in) {
  if (!in.overrideDir.empty()) return Normalised(in.overrideDir);
  if (!in.xdgDataHome.empty() && fs::path(in.xdgDataHome).is_absolute()) {
    return Normalised(fs::path(in.xdgDataHome) / kAppFolder);
  }
  if (!in.home.empty()) return Normalised(fs::path(in.home) / ".local/share" / kAppFolder);
  return Normalised("pursuit-data");
}

DataDirectory DataDirectory::FromEnvironment(std::string_view overrideDir) {
  DataDirectoryInputs in{std::string(overrideDir), Env("XDG_DATA_HOME"), Env("HOME")};
  if (in.home.empty()) {
    // The passwd entry lives in static storage that later lookups may overwrite, so its path is
    // copied into in.home at once.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) in.home = pw->pw_dir;
  }
  return DataDirectory(Resolve(in));
}

DataDirectory::DataDirectory(std::string path) : path_(std::move(path)) {
  while (path_.size() > 1 && path_.back() == '/') path_.pop_back();
}

std::string DataDirectory::File(std::string_view name) const {
  if (path_.empty()) return {};  // no directory: never a path at the filesystem root
  while (!name.empty() && name.front() == '/') name.remove_prefix(1);
  std::string out = path_;
  // Only the root path "/" still ends in a slash here, since the constructor strips the others.
  if (out.back() != '/') out.push_back('/');
  out.append(name);
  return out;
}

bool DataDirectory::Ensure(std::string* error) const {
  auto fail = [&](const std::string& why) {
    std::string line = fmt::format("Data directory {} cannot be used: {}", path_, why);
    log::Platform("{}", line);
    if (error) *error = line;
    return false;
  };
  std::error_code ec;
  fs::create_directories(path_, ec);
  if (ec) return fail(ec.message());
  if (!fs::is_directory(path_, ec)) return fail("not a directory");
  // X_OK is needed as well: without search permission on a folder, files in it cannot be opened
  // even when it is writable.
  if (access(path_.c_str(), W_OK | X_OK) != 0) return fail("not writable");
  return true;
}

}  // namespace pursuit
