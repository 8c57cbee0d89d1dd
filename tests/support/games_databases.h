#pragma once
// The databases the games-service tests run against, one fresh database per test:
//   Sqlite    a file in a fresh temporary folder, always
//   Postgres  a new database on the PostgreSQL server that scripts/with-postgres.sh
//             started, when $PURSUIT_TEST_PG holds its connection URI
// Tests take the engines as parameters (GamesEngines()), so the same suite runs on
// both and a PostgreSQL run selects its cases with --gtest_filter=*/Postgres.
#include <libpq-fe.h>
#include <sodium.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace pursuit::testing {

inline std::vector<std::string> GamesEngines() {
  std::vector<std::string> engines{"Sqlite"};
  const char* pg = std::getenv("PURSUIT_TEST_PG");
  if (pg && *pg) engines.push_back("Postgres");
  return engines;
}

// A fresh empty database of `engine`; its target (path or URI) for Database::Open.
class FreshGamesDatabase {
 public:
  explicit FreshGamesDatabase(const std::string& engine) {
    if (engine == "Sqlite") {
      dir_ = MakeTempDir("pursuit-games-");
      target_ = (dir_ / "games.db").string();
      return;
    }
    const std::string admin = std::getenv("PURSUIT_TEST_PG");
    unsigned char raw[6];
    randombytes_buf(raw, sizeof raw);
    char hex[13];
    sodium_bin2hex(hex, sizeof hex, raw, sizeof raw);
    name_ = std::string("pursuit_test_") + hex;
    AdminExec("CREATE DATABASE " + name_);
    // postgresql://user@/postgres?host=DIR -> postgresql://user@/NAME?host=DIR
    const size_t slash = admin.find('/', admin.find("://") + 3);
    const size_t query = admin.find('?', slash);
    target_ = admin.substr(0, slash + 1) + name_ +
              (query == std::string::npos ? "" : admin.substr(query));
  }
  ~FreshGamesDatabase() {
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    if (!name_.empty()) AdminExec("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
  }
  FreshGamesDatabase(const FreshGamesDatabase&) = delete;
  FreshGamesDatabase& operator=(const FreshGamesDatabase&) = delete;

  const std::string& target() const { return target_; }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  static void AdminExec(const std::string& sql) {
    PGconn* c = PQconnectdb(std::getenv("PURSUIT_TEST_PG"));
    if (PQstatus(c) == CONNECTION_OK) PQclear(PQexec(c, sql.c_str()));
    PQfinish(c);
  }

  std::filesystem::path dir_;
  std::string name_;
  std::string target_;
};

}  // namespace pursuit::testing
