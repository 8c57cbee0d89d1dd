/*
 * Runs the storage layer's SQL through SQLite's C API and turns failures to open, compile or step
 * into a DbError marked transient or other. Connect opens a connection on the file; its Run looks
 * the Statement up among those already compiled, translating and compiling it on first use, then
 * binds the parameters, steps through the rows and copies them out. The compiled statements belong
 * to the connection and go with it. SQLite's own mutex is switched off, so a connection may serve
 * only one thread at a time.
 */
#include "services/storage/sqlite_database.h"

#include <sqlite3.h>

#include <cctype>
#include <unordered_map>

namespace pursuit::games {
namespace {

// Extended codes keep the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
// 0xff is 5, SQLITE_BUSY. Without the mask such variants would count as Other.
bool IsTransient(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

class SqliteConnection : public DbConnection {
 public:
  // A constructor that throws gets no destructor call, so each failing path below closes the
  // handle itself.
  explicit SqliteConnection(const std::string& file) {
    const int rc =
        sqlite3_open_v2(file.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
      // A failed open usually still yields a handle, which holds the message, so the text is
      // copied before the close.
      std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      db_ = nullptr;
      throw DbError(DbError::Kind::Other, "cannot open " + file + ": " + why);
    }
    sqlite3_extended_result_codes(db_, 1);
    // Other processes (a second server on the same file) are waited for a while.
    sqlite3_busy_timeout(db_, 5000);
    // SQLite may open a write-protected file read-only in spite of the READWRITE flag, so this has
    // to be asked separately.
    if (sqlite3_db_readonly(db_, "main") == 1) {
      sqlite3_close(db_);
      db_ = nullptr;
      throw DbError(DbError::Kind::Other, file + " is read-only");
    }
    // A commit appends to the log without waiting for the disk: a crash of the server
    // loses nothing, a power cut at most the last commits, and the file stays whole.
    try {
      Exec("PRAGMA journal_mode=WAL");
      Exec("PRAGMA synchronous=NORMAL");
    } catch (...) {
      sqlite3_close(db_);
      throw;
    }
  }

  ~SqliteConnection() override {
    // sqlite3_close refuses to close while compiled statements remain, so they go first.
    for (auto& [key, stmt] : prepared_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
  }

  DbEngine engine() const override { return DbEngine::Sqlite; }

  void Exec(const std::string& sql) override {
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
      std::string why = message ? message : sqlite3_errstr(rc);
      sqlite3_free(message);
      throw DbError(IsTransient(rc) ? DbError::Kind::Transient : DbError::Kind::Other, why);
    }
  }

  DbResult Run(const Statement& statement, const std::vector<DbValue>& params) override {
    sqlite3_stmt* stmt = Prepare(statement);
    // Bindings survive a reset, so they are cleared too; a parameter missing from `params` is then
    // NULL instead of the previous call's value.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    for (size_t i = 0; i < params.size(); ++i) Bind(stmt, static_cast<int>(i + 1), params[i]);
    DbResult result;
    for (;;) {
      const int rc = sqlite3_step(stmt);
      if (rc == SQLITE_DONE) break;
      if (rc != SQLITE_ROW) {
        std::string why = sqlite3_errmsg(db_);
        sqlite3_reset(stmt);
        throw DbError(IsTransient(rc) ? DbError::Kind::Transient : DbError::Kind::Other, why);
      }
      DbRow row;
      const int n = sqlite3_column_count(stmt);
      row.values.reserve(n);
      for (int c = 0; c < n; ++c) row.values.push_back(Column(stmt, c));
      result.rows.push_back(std::move(row));
    }
    result.changed = sqlite3_changes(db_);
    sqlite3_reset(stmt);
    return result;
  }

 private:
  // A statement that fails to compile is not cached, so the next call tries it again.
  sqlite3_stmt* Prepare(const Statement& statement) {
    auto it = prepared_.find(&statement);
    if (it != prepared_.end()) return it->second;
    const std::string sql = SqliteDatabase::ToSqliteParameters(statement.sql);
    sqlite3_stmt* stmt = nullptr;
    const int rc =
        sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK) {
      throw DbError(IsTransient(rc) ? DbError::Kind::Transient : DbError::Kind::Other,
                    std::string(sqlite3_errmsg(db_)) + " in: " + statement.sql);
    }
    prepared_.emplace(&statement, stmt);
    return stmt;
  }

  static void Bind(sqlite3_stmt* stmt, int index, const DbValue& value) {
    if (auto i = std::get_if<int64_t>(&value)) {
      sqlite3_bind_int64(stmt, index, *i);
    } else if (auto d = std::get_if<double>(&value)) {
      sqlite3_bind_double(stmt, index, *d);
    } else if (auto s = std::get_if<std::string>(&value)) {
      // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's string need not outlive the
      // call.
      sqlite3_bind_text64(stmt, index, s->data(), s->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    } else if (auto b = std::get_if<DbBlob>(&value)) {
      // An empty blob is still a blob, not NULL.
      sqlite3_bind_blob64(stmt, index, b->bytes.empty() ? "" : b->bytes.data(), b->bytes.size(),
                          SQLITE_TRANSIENT);
    } else {
      sqlite3_bind_null(stmt, index);
    }
  }

  static DbValue Column(sqlite3_stmt* stmt, int c) {
    switch (sqlite3_column_type(stmt, c)) {
      case SQLITE_INTEGER:
        return static_cast<int64_t>(sqlite3_column_int64(stmt, c));
      case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, c);
      case SQLITE_TEXT: {
        // The text is fetched before its length because that call may convert the value and change
        // the byte count. Using the count keeps text with embedded zero bytes whole.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
        return std::string(p ? p : "", sqlite3_column_bytes(stmt, c));
      }
      case SQLITE_BLOB: {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt, c));
        return DbBlob{std::string(p ? p : "", sqlite3_column_bytes(stmt, c))};
      }
      default:
        return std::monostate{};
    }
  }

  sqlite3* db_ = nullptr;
  // Keyed by address, not by text: a Statement must stay in place, unchanged, for as long as the
  // connection lives.
  std::unordered_map<const Statement*, sqlite3_stmt*> prepared_;
};

}  // namespace

std::string SqliteDatabase::ToSqliteParameters(const std::string& sql) {
  std::string out;
  out.reserve(sql.size());
  for (size_t i = 0; i < sql.size(); ++i) {
    // Only the dollar sign is replaced and the digits follow unchanged, so "$12" becomes "?12". A
    // dollar sign without a digit after it is kept.
    if (sql[i] == '$' && i + 1 < sql.size() &&
        std::isdigit(static_cast<unsigned char>(sql[i + 1]))) {
      out += '?';
    } else {
      out += sql[i];
    }
  }
  return out;
}

std::unique_ptr<DbConnection> SqliteDatabase::Connect() {
  return std::make_unique<SqliteConnection>(file_);
}

}  // namespace pursuit::games
