#pragma once
// The SQLite file behind the preferences store: one table of (key, type,
// value) rows. Every change is one statement, which SQLite runs as its own
// transaction, so the file always holds either the old or the new value.
// Statements are prepared once and take keys and values as bound parameters.
//
// The file runs in write-ahead-log mode with synchronous=NORMAL: a commit is an
// append to the log without waiting for the disk, cheap enough to do in the
// middle of a frame. A crash of the game loses nothing; a power cut can lose
// the last commits but never corrupts the file. Checkpoint() forces everything
// onto the disk. Where the filesystem cannot do WAL the rollback journal with
// synchronous=FULL is used instead.
#include <string>
#include <string_view>

#include "engine/store/prefs_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace pursuit {

class PrefsDatabase {
 public:
  enum class OpenResult {
    Ok,
    Corrupt,      // the file is damaged or not a preferences store
    Unavailable,  // cannot be opened or written (permissions, busy, I/O)
  };

  PrefsDatabase() = default;
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;
  ~PrefsDatabase();

  // Opens or creates the file and checks that it is sound. On anything but Ok
  // the database is closed again and `error` says why.
  OpenResult Open(const std::string& file, std::string* error);
  // Opens an existing file only to read it (a read-only or full data
  // directory). Corrupt or Unavailable as Open; writes then fail.
  OpenResult OpenReadOnly(const std::string& file, std::string* error);
  void Close();
  bool isOpen() const { return db_ != nullptr; }
  // "wal" or the journal mode the file fell back to.
  const std::string& journalMode() const { return journalMode_; }

  // Adds every stored value to `out`. Rows that do not make sense (unknown
  // type, value of the wrong kind, int out of range) are skipped with a
  // platform-log line. False when reading fails; `corrupt` tells whether the
  // file is damaged.
  bool LoadAll(PrefMap& out, bool* corrupt, std::string* error);

  bool Put(std::string_view key, const PrefValue& value, std::string* error);
  bool Erase(std::string_view key, std::string* error);
  bool EraseAll(std::string* error);
  // Rewrites the whole table in one transaction: after failed writes, the file
  // is brought back to what the game holds in memory.
  bool ReplaceAll(const PrefMap& values, std::string* error);
  // Moves everything committed onto the disk.
  bool Checkpoint(std::string* error);
  // Copies the whole database into `file` with SQLite's online backup (by way
  // of "<file>.tmp", renamed over it once complete, so a crash never leaves a
  // half copy). The copy is a plain rollback-journal file any reader can open.
  bool BackUpTo(const std::string& file, std::string* error);
  // Replaces the whole content of this database by that of `file`.
  bool RestoreFrom(const std::string& file, std::string* error);
  // The number of stored values.
  long RowCount();

 private:
  // The file passes SQLite's check and its table is ours (or not there yet).
  OpenResult CheckSound(std::string* error);
  bool Exec(const char* sql, std::string* error);
  bool Prepare(const char* sql, sqlite3_stmt** stmt, std::string* error);
  bool StepDone(sqlite3_stmt* stmt, std::string* error);
  std::string Message(std::string_view what) const;

  sqlite3* db_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* eraseAll_ = nullptr;
  std::string journalMode_;
};

}  // namespace pursuit
