#include "engine/store/asset_directory.h"

#include <cstdlib>

// Set by the build to the source tree's assets folder.
#ifndef PURSUIT_ASSET_DIR
#define PURSUIT_ASSET_DIR "assets"
#endif

namespace pursuit {
namespace {

std::string WithoutTrailingSlash(std::string_view p) {
  while (p.size() > 1 && p.back() == '/') p.remove_suffix(1);
  return std::string(p);
}

}  // namespace

std::string AssetDirectory::Resolve(std::string_view environment, std::string_view baked) {
  return WithoutTrailingSlash(environment.empty() ? baked : environment);
}

std::string_view AssetDirectory::BuiltIn() { return PURSUIT_ASSET_DIR; }

std::string AssetDirectory::Path() {
  const char* env = std::getenv(kEnvironmentVariable);
  return Resolve(env ? env : "", BuiltIn());
}

std::string AssetDirectory::File(std::string_view name) {
  while (!name.empty() && name.front() == '/') name.remove_prefix(1);
  std::string out = Path();
  if (out.empty() || out.back() != '/') out.push_back('/');
  out.append(name);
  return out;
}

}  // namespace pursuit
