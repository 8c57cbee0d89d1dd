/*
 * Keeps typed values in one SQLite table and sorts SQLite's result codes into sound, corrupt or
 * unavailable. Open checks the file, settles the journal mode, creates the table and prepares
 * three write statements, which Put, Erase and EraseAll run through StepDone. OpenReadOnly leaves
 * those statements null, so these writes answer false while LoadAll and RowCount still work. Both
 * opens start with Close, which drops the statements and the connection. Backup and restore copy
 * pages between this connection and a second, short-lived one.
 */
#include "engine/store/prefs_database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

#include "engine/core/log.h"
#include "engine/store/safe_file.h"

namespace pursuit {
namespace {

bool IsCorruption(int rc) {
  // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
  // 0xff is 11, SQLITE_CORRUPT.
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// sqlite3_bind_text treats a null pointer as SQL NULL; an empty key or value
// must stay an empty text.
const char* TextPtr(std::string_view s) { return s.data() ? s.data() : ""; }

// The first column of the first row, such as "ok" or "wal".
int QueryText(sqlite3* db, const char* sql, std::string* out) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(stmt);
  // Both a row and an empty result count as success, so callers compare with SQLITE_OK alone. On
  // an error `out` keeps its earlier content.
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    out->assign(text ? reinterpret_cast<const char*>(text) : "");
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    out->clear();
    rc = SQLITE_OK;
  }
  // Comes after the copy into `out`, because the column text belongs to the statement and dies
  // with it.
  sqlite3_finalize(stmt);
  return rc;
}

}  // namespace

PrefsDatabase::~PrefsDatabase() { Close(); }

void PrefsDatabase::Close() {
  // Statements go before the connection: sqlite3_close refuses with SQLITE_BUSY while one is still
  // alive. Finalizing null does nothing, so this also cleans up an Open that stopped halfway.
  for (sqlite3_stmt** s : {&put_, &erase_, &eraseAll_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  journalMode_.clear();
}

std::string PrefsDatabase::Message(std::string_view what) const {
  // SQLite leaves the handle null only when it could not allocate one; after other failed opens
  // the handle exists and carries the message.
  return fmt::format("{}: {}", what, db_ ? sqlite3_errmsg(db_) : "out of memory");
}

PrefsDatabase::OpenResult PrefsDatabase::Open(const std::string& file, std::string* error) {
  Close();
  // `why` is a finished string by the time Close runs; the message inside SQLite would be gone
  // with the connection.
  auto fail = [&](OpenResult result, std::string why) {
    if (error) *error = std::move(why);
    Close();
    return result;
  };
  auto failRc = [&](int rc, std::string_view what) {
    return fail(IsCorruption(rc) ? OpenResult::Corrupt : OpenResult::Unavailable, Message(what));
  };

  int rc =
      sqlite3_open_v2(file.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
  if (rc != SQLITE_OK) return failRc(rc, "cannot open");
  sqlite3_extended_result_codes(db_, 1);
  // Another copy of the game may hold the file for a moment.
  sqlite3_busy_timeout(db_, 200);
  // SQLite quietly falls back to read-only when it may not write the file.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    return fail(OpenResult::Unavailable, "the file is read-only");
  }

  // Comes before the journal mode and the table are touched, so a file that is rejected has not
  // been altered by them. CheckSound has already filled `error`, so only the closing is left.
  if (const OpenResult sound = CheckSound(error); sound != OpenResult::Ok) {
    Close();
    return sound;
  }

  if (rc = QueryText(db_, "PRAGMA journal_mode=WAL", &journalMode_); rc != SQLITE_OK) {
    return failRc(rc, "cannot set journal mode");
  }
  // NORMAL is only corruption-proof together with WAL.
  if (!Exec(journalMode_ == "wal" ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL",
            error)) {
    return fail(OpenResult::Unavailable, error ? *error : std::string());
  }

  // `value` has no declared type, so SQLite converts nothing and each value keeps the kind it was
  // bound with. LoadAll compares that kind with the `type` column.
  rc = sqlite3_exec(db_,
                    "CREATE TABLE IF NOT EXISTS prefs ("
                    " key TEXT PRIMARY KEY NOT NULL,"
                    " type INTEGER NOT NULL,"
                    " value) WITHOUT ROWID",
                    nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return failRc(rc, "cannot create table");

  const struct {
    const char* sql;
    sqlite3_stmt** stmt;
  } statements[] = {
      {"INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", &put_},
      {"DELETE FROM prefs WHERE key = ?1", &erase_},
      {"DELETE FROM prefs", &eraseAll_},
  };
  for (const auto& s : statements) {
    // The persistent flag tells SQLite that the statement will be kept and reused for long. If a
    // later one fails, Close finalizes those already prepared.
    rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr);
    if (rc != SQLITE_OK) return failRc(rc, "cannot prepare");
  }
  return OpenResult::Ok;
}

// Only reads, and leaves the connection open whatever the result; closing it is up to the caller.
PrefsDatabase::OpenResult PrefsDatabase::CheckSound(std::string* error) {
  auto fail = [&](OpenResult result, std::string why) {
    if (error) *error = std::move(why);
    return result;
  };
  auto failRc = [&](int rc, std::string_view what) {
    return fail(IsCorruption(rc) ? OpenResult::Corrupt : OpenResult::Unavailable, Message(what));
  };
  int rc;
  std::string answer;
  if (rc = QueryText(db_, "PRAGMA quick_check", &answer); rc != SQLITE_OK) {
    return failRc(rc, "cannot check");
  }
  if (answer != "ok") return fail(OpenResult::Corrupt, "damaged: " + answer);
  // A "prefs" table with other columns belongs to something else; it is
  // treated like a damaged file before anything in it is changed.
  if (rc = QueryText(db_,
                     "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'",
                     &answer);
      rc != SQLITE_OK) {
    return failRc(rc, "cannot read schema");
  }
  // The count arrives as text. "0" is a new file without the table, which is sound because Open
  // creates it next.
  if (answer != "0") {
    sqlite3_stmt* probe = nullptr;
    // Preparing is enough to test the columns: a missing one gives SQLITE_ERROR before any row is
    // read. Other codes, such as busy, say nothing about the layout and go through failRc.
    rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &probe, nullptr);
    sqlite3_finalize(probe);
    if (rc == SQLITE_ERROR) return fail(OpenResult::Corrupt, Message("not a preferences store"));
    if (rc != SQLITE_OK) return failRc(rc, "cannot read schema");
  }
  return OpenResult::Ok;
}

PrefsDatabase::OpenResult PrefsDatabase::OpenReadOnly(const std::string& file, std::string* error) {
  Close();
  // Plain read-only first; a file in WAL mode in a directory that cannot be
  // written needs the immutable form, which reads without any locking files.
  const std::string uri = "file:" + file + "?immutable=1";
  for (const auto& [name, flags] :
       {std::pair{file, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW},
        std::pair{uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_URI}}) {
    int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_extended_result_codes(db_, 1);
      const OpenResult sound = CheckSound(error);
      if (sound == OpenResult::Ok) {
        journalMode_ = "readonly";
        return sound;
      }
      // Damage ends the search, since the immutable form would read the same file. Unavailable
      // closes the connection and lets the loop try the next form.
      if (sound == OpenResult::Corrupt) {
        Close();
        return sound;
      }
    } else if (error) {
      *error = Message("cannot open");
    }
    Close();
  }
  return OpenResult::Unavailable;
}

// Zero can also mean that the database is closed or the query failed, so it does not prove an
// empty table.
long PrefsDatabase::RowCount() {
  std::string answer;
  if (!db_ || QueryText(db_, "SELECT count(*) FROM prefs", &answer) != SQLITE_OK) return 0;
  return std::strtol(answer.c_str(), nullptr, 10);
}

namespace {
// Copies every page of `from` into `to`.
int CopyDatabase(sqlite3* to, sqlite3* from) {
  sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
  if (!backup) return sqlite3_errcode(to);
  // -1 asks for all remaining pages in one step, and success is SQLITE_DONE, not SQLITE_OK. The
  // finish call is needed after a failure too, as it frees the backup; its own code counts only
  // when the step got to the end.
  int rc = sqlite3_backup_step(backup, -1);
  const int finished = sqlite3_backup_finish(backup);
  if (rc == SQLITE_DONE) rc = finished;
  return rc;
}
}  // namespace

bool PrefsDatabase::BackUpTo(const std::string& file, std::string* error) {
  if (!db_) return false;
  const std::string tmp = file + ".tmp";
  // Never through a link, and nothing of another kind in the way.
  for (const std::string& name : {tmp, file}) {
    // A leftover temporary file is deleted so the copy starts from nothing, but a regular file
    // under the final name stays: it is the previous backup, good until the rename replaces it.
    const FileKind kind = FileKindAt(name);
    if (kind == FileKind::Symlink || (kind == FileKind::Regular && name == tmp)) {
      ::unlink(name.c_str());
    } else if (kind != FileKind::Missing && kind != FileKind::Regular) {
      const std::string aside = MoveAside(name, "not-a-file");
      log::Platform("{} was {}; moved it to {}", name, FileKindName(kind), aside);
    }
  }
  sqlite3* out = nullptr;
  int rc =
      sqlite3_open_v2(tmp.c_str(), &out,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
  // The copy goes to a file of its own that is renamed into place only once
  // it is complete, so it needs no journal and no syncs of its own: one
  // flush of the finished file instead of one per page batch.
  if (rc == SQLITE_OK) {
    rc = sqlite3_exec(out, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr,
                      nullptr);
  }
  if (rc == SQLITE_OK) rc = CopyDatabase(out, db_);
  if (rc == SQLITE_OK) {
    // The copied pages include the header, which still marks the file as WAL when the source uses
    // it; this turns the copy back to a rollback-journal file.
    rc = sqlite3_exec(out, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
  }
  const std::string why = out ? sqlite3_errmsg(out) : "out of memory";
  sqlite3_close(out);
  bool flushed = false;
  if (rc == SQLITE_OK) {
    // SQLite was told not to sync, so the finished file is flushed here, before the rename. The
    // other way round, a power cut could leave the final name on incomplete data.
    const int fd = ::open(tmp.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    flushed = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
  }
  // The tests run in order, so the rename is tried only after a complete and flushed copy. On
  // failure just the temporary file goes, and an earlier backup stays.
  if (rc != SQLITE_OK || !flushed || std::rename(tmp.c_str(), file.c_str()) != 0) {
    ::unlink(tmp.c_str());
    if (error) *error = fmt::format("cannot back up into {}: {}", file, why);
    return false;
  }
  return true;
}

bool PrefsDatabase::RestoreFrom(const std::string& file, std::string* error) {
  if (!db_) return false;
  sqlite3* in = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &in, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr);
  // The live connection is the target. A copy that breaks off is rolled back by the finish call in
  // CopyDatabase, so the old content remains.
  if (rc == SQLITE_OK) rc = CopyDatabase(db_, in);
  const std::string why = in ? sqlite3_errmsg(in) : "out of memory";
  sqlite3_close(in);
  if (rc != SQLITE_OK) {
    if (error) *error = fmt::format("cannot restore from {}: {}", file, why);
    return false;
  }
  return true;
}

bool PrefsDatabase::LoadAll(PrefMap& out, bool* corrupt, std::string* error) {
  *corrupt = false;
  sqlite3_stmt* stmt = nullptr;
  if (!Prepare("SELECT key, type, value FROM prefs", &stmt, error)) return false;
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const char* k = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    // The byte count is taken after the text call, so it measures the UTF-8 form, and it keeps
    // keys that contain a zero byte whole.
    std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
    const int64_t type = sqlite3_column_int64(stmt, 1);
    const int kind = sqlite3_column_type(stmt, 2);
    std::optional<PrefValue> value;
    if (type == static_cast<int64_t>(PrefType::Int) && kind == SQLITE_INTEGER) {
      const int64_t v = sqlite3_column_int64(stmt, 2);
      // Without the range test 2147483648 would wrap to -2147483648 in the cast; instead the row
      // is skipped.
      if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
        value = static_cast<int32_t>(v);
      }
    } else if (type == static_cast<int64_t>(PrefType::Float)) {
      // SQLite keeps NaN as NULL.
      if (kind == SQLITE_FLOAT || kind == SQLITE_INTEGER) {
        value = static_cast<float>(sqlite3_column_double(stmt, 2));
      } else if (kind == SQLITE_NULL) {
        value = std::numeric_limits<float>::quiet_NaN();
      }
    } else if (type == static_cast<int64_t>(PrefType::String) &&
               (kind == SQLITE_TEXT || kind == SQLITE_BLOB)) {
      const void* p = sqlite3_column_blob(stmt, 2);
      const auto n = static_cast<size_t>(sqlite3_column_bytes(stmt, 2));
      value = std::string(p ? static_cast<const char*>(p) : "", n);
    }
    if (!value) {
      log::Platform("Preferences: ignoring stored value of \"{}\" (type {}, kind {})", key, type,
                    kind);
      // One bad row does not fail the load; the remaining rows are still read.
      continue;
    }
    out.insert_or_assign(std::move(key), std::move(*value));
  }
  // The loop ends on SQLITE_DONE or on an error. After an error the rows read so far are still in
  // `out`, and the caller has to discard them.
  const bool ok = rc == SQLITE_DONE;
  if (!ok) {
    *corrupt = IsCorruption(rc);
    if (error) *error = Message("cannot read");
  }
  sqlite3_finalize(stmt);
  return ok;
}

bool PrefsDatabase::Put(std::string_view key, const PrefValue& value, std::string* error) {
  if (!put_) return false;
  // SQLITE_STATIC makes SQLite use the caller's bytes without copying. That holds because StepDone
  // runs the statement and clears the bindings before Put returns.
  sqlite3_bind_text64(put_, 1, TextPtr(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  sqlite3_bind_int(put_, 2, static_cast<int>(TypeOf(value)));
  if (const auto* i = std::get_if<int32_t>(&value)) {
    sqlite3_bind_int(put_, 3, *i);
  } else if (const auto* f = std::get_if<float>(&value)) {
    // Every finite float fits a double exactly, so the cast back in LoadAll gives the same value.
    sqlite3_bind_double(put_, 3, static_cast<double>(*f));
  } else {
    const auto& s = std::get<std::string>(value);
    sqlite3_bind_text64(put_, 3, TextPtr(s), s.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  return StepDone(put_, error);
}

bool PrefsDatabase::Erase(std::string_view key, std::string* error) {
  if (!erase_) return false;
  sqlite3_bind_text64(erase_, 1, TextPtr(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  // Deleting a key that has no row also ends in SQLITE_DONE and counts as success.
  return StepDone(erase_, error);
}

bool PrefsDatabase::EraseAll(std::string* error) { return eraseAll_ && StepDone(eraseAll_, error); }

bool PrefsDatabase::ReplaceAll(const PrefMap& values, std::string* error) {
  // IMMEDIATE takes the write lock at once, so a busy file fails here, before any row is removed.
  if (!db_ || !Exec("BEGIN IMMEDIATE", error)) return false;
  bool ok = EraseAll(error);
  for (auto it = values.begin(); ok && it != values.end(); ++it)
    ok = Put(it->first, it->second, error);
  if (ok && Exec("COMMIT", error)) return true;
  // Also needed after a failed COMMIT, which can leave the transaction open and make the next
  // BEGIN fail. It does not write to `error`, so the first reason is kept.
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

bool PrefsDatabase::Checkpoint(std::string* error) {
  if (!db_) return false;
  if (journalMode_ != "wal") return true;  // every commit already waited for the disk
  const int rc =
      sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc == SQLITE_OK) return true;
  if (error) *error = Message("cannot checkpoint");
  return false;
}

bool PrefsDatabase::Exec(const char* sql, std::string* error) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  if (error) *error = Message(sql);
  return false;
}

// For one-off statements: on success the caller owns `stmt` and must finalize it, as LoadAll does.
bool PrefsDatabase::Prepare(const char* sql, sqlite3_stmt** stmt, std::string* error) {
  if (db_ && sqlite3_prepare_v2(db_, sql, -1, stmt, nullptr) == SQLITE_OK) return true;
  if (error) *error = Message("cannot prepare");
  return false;
}

bool PrefsDatabase::StepDone(sqlite3_stmt* stmt, std::string* error) {
  const int rc = sqlite3_step(stmt);
  const bool ok = rc == SQLITE_DONE;
  // The message is read before the reset and the next SQLite calls can replace it.
  if (!ok && error) *error = Message("cannot write");
  // Runs after failures too: a statement that was not reset rejects new bindings. Clearing them
  // then drops the pointers to the caller's key and value, which may not outlive the call.
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return ok;
}

}  // namespace pursuit
