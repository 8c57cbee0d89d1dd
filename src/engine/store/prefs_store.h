#pragma once
// The key-value preferences store: records, counters, settings and the
// game's encoded records, kept across launches.
//
// Each key holds one value of one type: a 32-bit int, a 32-bit float or a
// UTF-8 string (of any length; the encoded records run to tens of kilobytes).
// Setting a key replaces both its value and its type. Reading a key as a type
// other than the one it holds answers the caller's default, exactly as when
// the key is absent; HasKey is true whatever the type.
//
// Values live in memory and every Set/Delete writes through to the SQLite file
// at once, one transaction per change (see prefs_database.h for why that is
// cheap). Write-through rather than batching because the game writes its
// lifetime counters in the middle of runs and never asks for a save: with a
// batch, a crash before the next save would silently drop them. Save() only
// pushes what is already committed onto the disk (power-cut safety); it is
// also done when the store closes.
//
// Failures never stop the game. A damaged file is moved aside as
// "prefs.sqlite.corrupt-<n>" and a fresh one started from the backup: SQLite's
// online backup copies the whole store into "prefs.sqlite.backup" when it
// opens soundly without one, at every Save() (the game saves at each game over, after the
// run's records) and when it closes. A sound but empty store is filled from a
// backup that holds records. A directory that cannot be written (read-only,
// full) still has its values read, from the store or else its backup, and the
// store then works in memory only. A write that fails is
// kept in memory and the whole table is written again on the next change or
// Save(), so the file catches up once the disk does.
//
// Single-threaded, like the rest of the game loop. Reads never allocate apart
// from the copy GetString returns.
#include <memory>
#include <string>
#include <string_view>

#include "engine/store/prefs_value.h"

namespace pursuit {

class PrefsDatabase;

class PrefsStore {
 public:
  static constexpr std::string_view kFileName = "prefs.sqlite";

  // A store in memory only: nothing is read or written.
  PrefsStore();
  // The store of `directory`/prefs.sqlite, created when missing. The directory
  // itself must exist (DataDirectory::Ensure); when it cannot be used the
  // store falls back to memory with a platform-log message.
  explicit PrefsStore(const std::string& directory);
  // The values of `directory`'s store (or of its backup) in memory, for a
  // directory that cannot be written; nothing is ever written back.
  static PrefsStore OpenReadOnly(const std::string& directory);
  PrefsStore(PrefsStore&&) noexcept;
  PrefsStore& operator=(PrefsStore&&) noexcept;
  ~PrefsStore();

  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  // The stored string itself, or null; for large records without a copy.
  const std::string* FindString(std::string_view key) const;

  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Everything set so far reaches the disk. False when it could not.
  bool Save();

  size_t size() const { return values_.size(); }
  // True when backed by a file (false: memory only).
  bool persistent() const;
  // The database file, empty for a memory-only store.
  const std::string& file() const { return file_; }
  // Names of files a damaged store was moved to during this open.
  const std::string& movedAside() const { return movedAside_; }

 private:
  void Open(const std::string& directory);
  // "<file>.backup": the online-backup copy of the store.
  std::string BackupFile() const;
  void BackUp();
  void RestoreBackup(std::string_view why);
  // Reads a store file without writing it into values_; false when it cannot.
  bool ReadOnly(const std::string& file);
  static long CountRows(const std::string& file);
  template <typename T, typename V>
  void Set(std::string_view key, V&& value);
  // Brings the file up to date with a change already made in memory.
  void WriteThrough(std::string_view key, const PrefValue* value);
  bool Resync();
  void WriteFailed(const std::string& why);

  PrefMap values_;
  std::unique_ptr<PrefsDatabase> db_;
  std::string file_;
  std::string movedAside_;
  bool resyncNeeded_ = false;
  bool changedSinceSave_ = false;
  bool failureLogged_ = false;
};

}  // namespace pursuit
