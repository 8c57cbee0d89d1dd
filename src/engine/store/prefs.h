#pragma once
// The front door game code uses for stored values and the data directory:
//   Prefs::SetInt("SnowmanCount", Prefs::GetInt("SnowmanCount") + 1);
//   WriteFileAtomic(Prefs::DataFile("/carInfo.dat"), bytes);
// It finds the PrefsSystem of the running world. Without one (a test world
// that did not add it) reads answer their defaults, writes are dropped with a
// development-log line, and DataFile answers an empty path, which the file
// helpers refuse: nothing lands in a directory nobody chose.
// The type rules are those of PrefsStore (prefs_store.h).
#include <string>
#include <string_view>

#include "engine/store/prefs_store.h"

namespace pursuit {

class Prefs {
 public:
  // The running world's store, or null.
  static PrefsStore* Get();

  static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetInt(std::string_view key, int32_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static bool Save();

  // Called with the key of every read, test, write and removal made through
  // here (none when null); a test lists the keys the game uses with it.
  using KeyWatcher = void (*)(std::string_view key);
  static void WatchKeys(KeyWatcher watcher);

  // The persistent data directory (no trailing slash), empty without a system.
  static std::string DataPath();
  // DataPath() joined with `name` ("/carInfo.dat" or "carInfo.dat"); empty
  // without a system.
  static std::string DataFile(std::string_view name);
};

}  // namespace pursuit
