#include "engine/store/asset_directory.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

// Set by the build (src/CMakeLists.txt): PURSUIT_SOURCE_ASSETS, the repository's
// assets folder; PURSUIT_BUILD_FOLDER, the build folder; PURSUIT_ASSETS_BESIDE_PROGRAM,
// where the installed assets lie relative to the installed program.

namespace pursuit {
namespace fs = std::filesystem;
namespace {

std::string WithoutTrailingSlash(std::string_view p) {
  while (p.size() > 1 && p.back() == '/') p.remove_suffix(1);
  return std::string(p);
}

// Whether `path` is `folder` or lies below it, compared whole name by whole name.
bool IsInside(const std::string& path, const std::string& folder) {
  if (folder.empty()) return false;
  const fs::path p = fs::path(path).lexically_normal();
  const fs::path f = fs::path(WithoutTrailingSlash(folder)).lexically_normal();
  auto pi = p.begin();
  for (auto fi = f.begin(); fi != f.end(); ++fi, ++pi) {
    if (fi->empty()) continue;  // the empty name after a trailing slash
    if (pi == p.end() || *pi != *fi) return false;
  }
  return true;
}

bool FolderExists(const std::string& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

// The folder of the running program, with links resolved; empty when the system
// does not say (no /proc).
std::string ProgramFolder() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error || program.empty()) return {};
  return program.parent_path().string();
}

std::string Canonical(const std::string& path) {
  if (path.empty()) return {};
  std::error_code error;
  const fs::path c = fs::weakly_canonical(path, error);
  return error ? path : c.string();
}

}  // namespace

std::string AssetDirectory::Resolve(const Places& places, IsFolder isFolder) {
  std::string beside;
  if (!places.programFolder.empty()) {
    beside = WithoutTrailingSlash(
        (fs::path(places.programFolder) / places.besideProgram).lexically_normal().string());
    if (isFolder(beside)) return beside;
  }
  if (!places.environment.empty()) return WithoutTrailingSlash(places.environment);
  // A program whose path is unknown may be anywhere; the source tree is its best guess.
  if (places.programFolder.empty() || IsInside(places.programFolder, places.buildFolder))
    return WithoutTrailingSlash(places.sourceTree);
  return beside;
}

AssetDirectory::Places AssetDirectory::Current() {
  Places p;
  p.programFolder = ProgramFolder();
  p.besideProgram = PURSUIT_ASSETS_BESIDE_PROGRAM;
  if (const char* env = std::getenv(kEnvironmentVariable)) p.environment = env;
  p.buildFolder = Canonical(PURSUIT_BUILD_FOLDER);
  p.sourceTree = PURSUIT_SOURCE_ASSETS;
  return p;
}

std::string_view AssetDirectory::SourceTree() { return PURSUIT_SOURCE_ASSETS; }

std::string AssetDirectory::Path() { return Resolve(Current(), FolderExists); }

std::string AssetDirectory::File(std::string_view name) {
  while (!name.empty() && name.front() == '/') name.remove_prefix(1);
  std::string out = Path();
  if (out.empty() || out.back() != '/') out.push_back('/');
  out.append(name);
  return out;
}

}  // namespace pursuit
