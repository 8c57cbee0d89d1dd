#include "services/storage/schema.h"

#include <chrono>
#include <vector>

namespace pursuit::games {
namespace {

// `{blob}` stands for the engine's byte-string type; everything else is shared.
// Flags are BIGINT 0/1 and times whole milliseconds since 1970, which every engine
// stores and compares alike.
const std::vector<std::string>& Migrations() {
  static const std::vector<std::string> kMigrations = {
      // 1: players, sessions, scores, achievements, saved-game slots, friends.
      R"(
CREATE TABLE IF NOT EXISTS players (
  player_id TEXT PRIMARY KEY,
  device_id TEXT NOT NULL UNIQUE,
  secret_hash TEXT NOT NULL,
  name TEXT NOT NULL,
  created_ms BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS sessions (
  token_hash TEXT PRIMARY KEY,
  player_id TEXT NOT NULL,
  expires_ms BIGINT NOT NULL);
CREATE INDEX IF NOT EXISTS sessions_by_player ON sessions (player_id);
CREATE TABLE IF NOT EXISTS scores (
  leaderboard_id TEXT NOT NULL,
  player_id TEXT NOT NULL,
  score BIGINT NOT NULL,
  reached_ms BIGINT NOT NULL,
  PRIMARY KEY (leaderboard_id, player_id));
CREATE INDEX IF NOT EXISTS scores_in_rank_order
  ON scores (leaderboard_id, score DESC, reached_ms, player_id);
CREATE TABLE IF NOT EXISTS score_reports (
  player_id TEXT NOT NULL,
  run_id TEXT NOT NULL,
  leaderboard_id TEXT NOT NULL,
  score BIGINT NOT NULL,
  new_best BIGINT NOT NULL,
  best BIGINT NOT NULL,
  reported_ms BIGINT NOT NULL,
  PRIMARY KEY (player_id, run_id));
CREATE TABLE IF NOT EXISTS achievements (
  player_id TEXT NOT NULL,
  achievement_id TEXT NOT NULL,
  percent DOUBLE PRECISION NOT NULL,
  completed_ms BIGINT,
  updated_ms BIGINT NOT NULL,
  PRIMARY KEY (player_id, achievement_id));
CREATE TABLE IF NOT EXISTS slot_revisions (
  player_id TEXT NOT NULL,
  slot_name TEXT NOT NULL,
  revision BIGINT NOT NULL,
  description TEXT NOT NULL,
  data {blob},
  written_ms BIGINT NOT NULL,
  PRIMARY KEY (player_id, slot_name, revision));
CREATE TABLE IF NOT EXISTS friends (
  player_id TEXT NOT NULL,
  friend_id TEXT NOT NULL,
  added_ms BIGINT NOT NULL,
  PRIMARY KEY (player_id, friend_id));
)",
  };
  return kMigrations;
}

const Statement kCreateVersions{
    "CREATE TABLE IF NOT EXISTS schema_versions (version BIGINT PRIMARY KEY, "
    "applied_ms BIGINT NOT NULL)"};
const Statement kMaxVersion{"SELECT MAX(version) FROM schema_versions"};
const Statement kRecordVersion{
    "INSERT INTO schema_versions (version, applied_ms) VALUES ($1, $2) "
    "ON CONFLICT (version) DO NOTHING"};

std::string ForEngine(std::string sql, DbEngine engine) {
  const std::string blob = engine == DbEngine::Postgres ? "BYTEA" : "BLOB";
  for (size_t p = sql.find("{blob}"); p != std::string::npos; p = sql.find("{blob}", p)) {
    sql.replace(p, 6, blob);
  }
  return sql;
}

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

int64_t LatestSchemaVersion() { return static_cast<int64_t>(Migrations().size()); }

int64_t SchemaVersion(Database& db) {
  return db.Read([](DbConnection& c) {
    c.Exec(kCreateVersions.sql);
    const DbResult r = c.Run(kMaxVersion);
    return r.rows.empty() ? int64_t{0} : r.rows[0].Int(0);
  });
}

bool MigrateSchema(Database& db, std::string* error) {
  try {
    db.Write([](DbConnection& c) { c.Exec(kCreateVersions.sql); });
    const int64_t at = SchemaVersion(db);
    if (at > LatestSchemaVersion()) {
      if (error) {
        *error = "the database's schema version " + std::to_string(at) +
                 " is newer than this program knows (" + std::to_string(LatestSchemaVersion()) +
                 "); use a newer pursuit-server";
      }
      return false;
    }
    for (int64_t v = at + 1; v <= LatestSchemaVersion(); ++v) {
      db.Write([&](DbConnection& c) {
        c.Exec(ForEngine(Migrations()[v - 1], c.engine()));
        c.Run(kRecordVersion, {v, NowMs()});
      });
    }
    return true;
  } catch (const DbError& e) {
    if (error) *error = std::string("cannot update the database schema: ") + e.what();
    return false;
  }
}

}  // namespace pursuit::games
