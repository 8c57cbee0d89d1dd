#include "engine/store/prefs_system.h"

#include "engine/core/log.h"

namespace pursuit {

namespace {
PrefsStore OpenStore(const DataDirectory& dir, bool* usable) {
  *usable = dir.Ensure();
  if (*usable) return PrefsStore(dir.path());
  log::Platform("Settings and records are kept in memory only and will not be saved");
  return PrefsStore();
}
}  // namespace

PrefsSystem::PrefsSystem(DataDirectory directory)
    : directory_(std::move(directory)), store_(OpenStore(directory_, &directoryUsable_)) {}

PrefsSystem::PrefsSystem() : directory_(std::string()) {}

// Closing the store makes everything it holds durable.
PrefsSystem::~PrefsSystem() = default;

}  // namespace pursuit
