#include "engine/store/prefs_system.h"

#include "engine/core/log.h"

namespace pursuit {

namespace {
PrefsStore OpenStore(const DataDirectory& dir, bool* usable) {
  *usable = dir.Ensure();
  if (*usable) return PrefsStore(dir.path());
  log::Platform("Settings and records are kept in memory only and will not be saved");
  // A read-only or full directory still has what was stored there read.
  return dir.path().empty() ? PrefsStore() : PrefsStore::OpenReadOnly(dir.path());
}
}  // namespace

PrefsSystem::PrefsSystem(DataDirectory directory)
    : directory_(std::move(directory)), store_(OpenStore(directory_, &directoryUsable_)) {}

PrefsSystem::PrefsSystem() : directory_(std::string()) {}

// Closing the store makes everything it holds durable.
PrefsSystem::~PrefsSystem() = default;

}  // namespace pursuit
