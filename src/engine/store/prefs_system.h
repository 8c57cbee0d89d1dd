#pragma once
// The engine service that owns the persistent data directory and the
// preferences store of the running game. Added once at start-up:
//   world.AddSystem<PrefsSystem>(DataDirectory::FromEnvironment(options.dataDir));
// Game code reaches it through the Prefs front door (prefs.h).
#include <string>

#include "engine/core/system.h"
#include "engine/store/data_directory.h"
#include "engine/store/prefs_store.h"

namespace pursuit {

class PrefsSystem : public WorldSystem {
 public:
  // Creates the directory when missing and opens its store; when the
  // directory cannot be used the store keeps its values in memory only.
  explicit PrefsSystem(DataDirectory directory);
  // A store in memory only, for tests and tools that must not touch the disk.
  PrefsSystem();
  ~PrefsSystem() override;

  PrefsStore& store() { return store_; }
  const PrefsStore& store() const { return store_; }
  // Empty when the system runs without a directory.
  const DataDirectory& dataDirectory() const { return directory_; }
  bool dataDirectoryUsable() const { return directoryUsable_; }

 private:
  DataDirectory directory_;
  bool directoryUsable_ = false;
  PrefsStore store_;
};

}  // namespace pursuit
