#pragma once
// The games service's storage: one small interface over two engines, SQLite (one file,
// for the game's embedded backend and a single server) and PostgreSQL through libpq
// (several stateless servers over one database). Code above it writes its SQL once, in
// the subset both engines and PostgreSQL-wire distributed databases accept: parameters
// are written $1, $2, ... and always bound, never pasted into the text; upserts are
// INSERT ... ON CONFLICT; no engine-specific functions.
//
// Every statement is a static Statement; each connection prepares it once and keeps the
// prepared form. Work runs in a transaction through Database::Read / Database::Write,
// which retry the whole function when the engine reports a transient conflict
// (SQLite busy, a serialization failure or deadlock on PostgreSQL-like servers).
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pursuit::games {

// Bytes, kept apart from text so PostgreSQL binds them as bytea.
struct DbBlob {
  std::string bytes;
  bool operator==(const DbBlob&) const = default;
};

using DbValue = std::variant<std::monostate, int64_t, double, std::string, DbBlob>;

struct DbRow {
  std::vector<DbValue> values;
  bool IsNull(size_t i) const;
  int64_t Int(size_t i) const;
  double Real(size_t i) const;
  std::string Text(size_t i) const;
  std::string Bytes(size_t i) const;
};

struct DbResult {
  std::vector<DbRow> rows;
  int64_t changed = 0;  // rows inserted, updated or deleted
};

enum class DbEngine { Sqlite, Postgres };

class DbError : public std::runtime_error {
 public:
  enum class Kind { Transient, Other };
  DbError(Kind kind, const std::string& what) : std::runtime_error(what), kind(kind) {}
  Kind kind;
};

// One SQL statement with a stable identity, prepared once per connection.
struct Statement {
  std::string sql;
};

class DbConnection {
 public:
  virtual ~DbConnection() = default;
  // A prepared statement with its parameters bound in order ($1 is params[0]).
  virtual DbResult Run(const Statement& statement, const std::vector<DbValue>& params = {}) = 0;
  // Unprepared SQL without parameters: schema changes and transaction control.
  virtual void Exec(const std::string& sql) = 0;
  virtual DbEngine engine() const = 0;
  // False once the connection is known broken; it is then not reused.
  virtual bool healthy() const { return true; }
};

class Database {
 public:
  virtual ~Database() = default;

  // A SQLite file path, or a postgresql:// (or postgres://) connection URI. Null, with
  // the reason in `error`, when the database cannot be opened or its schema is newer
  // than this program knows.
  static std::unique_ptr<Database> Open(const std::string& target, std::string* error);

  virtual DbEngine engine() const = 0;

  // Runs `work` inside a transaction and commits; rolls back on an exception and
  // retries transient conflicts a few times before passing the error on, so `work`
  // must be safe to run again: it assigns its results rather than appending to them.
  template <class F>
  auto Write(F&& work) {
    return Transact(true, std::forward<F>(work));
  }
  template <class F>
  auto Read(F&& work) {
    return Transact(false, std::forward<F>(work));
  }

  // The target with any password replaced, for log lines.
  static std::string Redacted(const std::string& target);

 protected:
  virtual std::unique_ptr<DbConnection> Connect() = 0;
  // Statements that open a transaction; SQLite writers take the write lock at once.
  virtual std::string BeginSql(bool write) const = 0;
  // SQLite allows one writer at a time; waiting in-process beats its sleeping retry.
  virtual bool SerializeWriters() const { return false; }

 private:
  class Lease;
  std::unique_ptr<DbConnection> Acquire();
  void Release(std::unique_ptr<DbConnection> c);
  void RunTransaction(bool write, const std::function<void(DbConnection&)>& work);

  template <class F>
  auto Transact(bool write, F&& work) {
    using R = decltype(work(std::declval<DbConnection&>()));
    if constexpr (std::is_void_v<R>) {
      RunTransaction(write, [&](DbConnection& c) { work(c); });
    } else {
      std::optional<R> out;
      RunTransaction(write, [&](DbConnection& c) { out.emplace(work(c)); });
      return std::move(*out);
    }
  }

  std::mutex poolMutex_;
  std::vector<std::unique_ptr<DbConnection>> idle_;
  std::mutex writerMutex_;
};

}  // namespace pursuit::games
