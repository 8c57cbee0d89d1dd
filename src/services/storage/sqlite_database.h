#pragma once
// SQLite engine of the games storage: one file in write-ahead-log mode, one connection
// per thread that works at a time (pooled), writers taking the write lock at BEGIN
// and queued in-process, so readers never wait for a writer.
#include <string>

#include "services/storage/database.h"

namespace pursuit::games {

class SqliteDatabase : public Database {
 public:
  explicit SqliteDatabase(std::string file) : file_(std::move(file)) {}
  DbEngine engine() const override { return DbEngine::Sqlite; }

  // "$1" -> "?1": SQLite numbers "?NNN" parameters exactly as written, so a statement
  // that uses $2 before $1, or one parameter twice, binds the same as on PostgreSQL.
  static std::string ToSqliteParameters(const std::string& sql);

 protected:
  std::unique_ptr<DbConnection> Connect() override;
  std::string BeginSql(bool write) const override { return write ? "BEGIN IMMEDIATE" : "BEGIN"; }
  bool SerializeWriters() const override { return true; }

 private:
  std::string file_;
};

}  // namespace pursuit::games
