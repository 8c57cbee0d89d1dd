#include "services/storage/database.h"

#include <chrono>
#include <thread>

#include "services/storage/postgres_database.h"
#include "services/storage/schema.h"
#include "services/storage/sqlite_database.h"

namespace pursuit::games {
namespace {

constexpr int kAttempts = 8;
constexpr size_t kMaxIdle = 64;

template <class T>
const T* As(const std::vector<DbValue>& v, size_t i) {
  return i < v.size() ? std::get_if<T>(&v[i]) : nullptr;
}

bool IsPostgresUri(const std::string& target) {
  return target.rfind("postgresql://", 0) == 0 || target.rfind("postgres://", 0) == 0;
}

}  // namespace

bool DbRow::IsNull(size_t i) const { return i >= values.size() || values[i].index() == 0; }

int64_t DbRow::Int(size_t i) const {
  if (auto p = As<int64_t>(values, i)) return *p;
  if (auto d = As<double>(values, i)) return static_cast<int64_t>(*d);
  return 0;
}

double DbRow::Real(size_t i) const {
  if (auto d = As<double>(values, i)) return *d;
  if (auto p = As<int64_t>(values, i)) return static_cast<double>(*p);
  return 0.0;
}

std::string DbRow::Text(size_t i) const {
  if (auto s = As<std::string>(values, i)) return *s;
  if (auto b = As<DbBlob>(values, i)) return b->bytes;
  return {};
}

std::string DbRow::Bytes(size_t i) const { return Text(i); }

std::unique_ptr<Database> Database::Open(const std::string& target, std::string* error) {
  std::unique_ptr<Database> db;
  if (IsPostgresUri(target)) {
    db = std::make_unique<PostgresDatabase>(target);
  } else if (target.empty()) {
    if (error) *error = "no database given";
    return nullptr;
  } else {
    db = std::make_unique<SqliteDatabase>(target);
  }
  try {
    // Opening one connection proves the target works before anything is served.
    db->Release(db->Acquire());
    if (!MigrateSchema(*db, error)) return nullptr;
  } catch (const DbError& e) {
    if (error) *error = e.what();
    return nullptr;
  }
  return db;
}

std::string Database::Redacted(const std::string& target) {
  if (!IsPostgresUri(target)) return target;
  std::string out = target;
  // postgresql://user:secret@host/db -> postgresql://user:***@host/db
  const size_t scheme = out.find("://") + 3;
  const size_t at = out.find('@', scheme);
  if (at != std::string::npos) {
    const size_t colon = out.find(':', scheme);
    if (colon != std::string::npos && colon < at) out.replace(colon + 1, at - colon - 1, "***");
  }
  // ...?password=secret&... as well.
  for (size_t p = out.find("password="); p != std::string::npos; p = out.find("password=", p + 1)) {
    const size_t start = p + 9;
    const size_t end = out.find('&', start);
    out.replace(start, (end == std::string::npos ? out.size() : end) - start, "***");
  }
  return out;
}

std::unique_ptr<DbConnection> Database::Acquire() {
  {
    std::lock_guard lock(poolMutex_);
    if (!idle_.empty()) {
      auto c = std::move(idle_.back());
      idle_.pop_back();
      return c;
    }
  }
  return Connect();
}

void Database::Release(std::unique_ptr<DbConnection> c) {
  if (!c || !c->healthy()) return;
  std::lock_guard lock(poolMutex_);
  if (idle_.size() < kMaxIdle) idle_.push_back(std::move(c));
}

void Database::RunTransaction(bool write, const std::function<void(DbConnection&)>& work) {
  for (int attempt = 1;; ++attempt) {
    std::unique_lock<std::mutex> writer;
    if (write && SerializeWriters()) writer = std::unique_lock(writerMutex_);
    auto c = Acquire();
    try {
      c->Exec(BeginSql(write));
      try {
        work(*c);
        c->Exec("COMMIT");
      } catch (...) {
        try {
          c->Exec("ROLLBACK");
        } catch (const DbError&) {
          // The connection is broken or has no transaction open; it is dropped below.
        }
        throw;
      }
      Release(std::move(c));
      return;
    } catch (const DbError& e) {
      const bool again = e.kind == DbError::Kind::Transient && attempt < kAttempts;
      if (c && c->healthy()) Release(std::move(c));
      if (!again) throw;
      writer = {};
      std::this_thread::sleep_for(std::chrono::milliseconds(attempt * 2));
    } catch (...) {
      if (c && c->healthy()) Release(std::move(c));
      throw;
    }
  }
}

}  // namespace pursuit::games
