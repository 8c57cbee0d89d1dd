#pragma once
// PostgreSQL engine of the games storage, through libpq: one connection per thread that
// works at a time (pooled), statements prepared once per connection by name and run
// with bound parameters. A broken connection is dropped from the pool and a fresh one
// made for the next transaction, so a database restart costs the requests in flight,
// not the server.
#include <string>

#include "services/storage/database.h"

namespace pursuit::games {

class PostgresDatabase : public Database {
 public:
  explicit PostgresDatabase(std::string uri) : uri_(std::move(uri)) {}
  DbEngine engine() const override { return DbEngine::Postgres; }

 protected:
  std::unique_ptr<DbConnection> Connect() override;
  std::string BeginSql(bool) const override { return "BEGIN"; }

 private:
  std::string uri_;
};

}  // namespace pursuit::games
