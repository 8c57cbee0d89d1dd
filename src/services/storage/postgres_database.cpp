#include "services/storage/postgres_database.h"

#include <fmt/format.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace pursuit::games {
namespace {

// Type oids of the columns our statements return.
constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kFloat4 = 700,
              kFloat8 = 701, kNumeric = 1700;

// Serialization failure and deadlock: the transaction may simply be run again.
bool IsTransientState(const char* state) {
  return state && (std::strcmp(state, "40001") == 0 || std::strcmp(state, "40P01") == 0);
}

class PostgresConnection : public DbConnection {
 public:
  explicit PostgresConnection(const std::string& uri) {
    conn_ = PQconnectdb(uri.c_str());
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
      std::string why = conn_ ? PQerrorMessage(conn_) : "out of memory";
      PQfinish(conn_);
      conn_ = nullptr;
      while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
      throw DbError(DbError::Kind::Other, "cannot connect to PostgreSQL: " + why);
    }
    // Notices (such as "relation already exists, skipping") are not errors.
    PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
  }
  ~PostgresConnection() override { PQfinish(conn_); }

  DbEngine engine() const override { return DbEngine::Postgres; }
  bool healthy() const override { return conn_ && PQstatus(conn_) == CONNECTION_OK; }

  void Exec(const std::string& sql) override {
    PGresult* res = PQexec(conn_, sql.c_str());
    Check(res, sql);
    PQclear(res);
  }

  DbResult Run(const Statement& statement, const std::vector<DbValue>& params) override {
    const std::string& name = Prepare(statement);
    std::vector<std::string> text(params.size());
    std::vector<const char*> values(params.size());
    std::vector<int> lengths(params.size()), formats(params.size());
    for (size_t i = 0; i < params.size(); ++i) {
      const DbValue& v = params[i];
      if (auto n = std::get_if<int64_t>(&v)) {
        text[i] = std::to_string(*n);
      } else if (auto d = std::get_if<double>(&v)) {
        text[i] = fmt::format("{}", *d);
      } else if (auto s = std::get_if<std::string>(&v)) {
        text[i] = *s;
      } else if (auto b = std::get_if<DbBlob>(&v)) {
        text[i] = b->bytes;
        formats[i] = 1;  // bytea goes over binary, byte for byte
      }
      values[i] = v.index() == 0 ? nullptr : text[i].c_str();
      lengths[i] = static_cast<int>(text[i].size());
    }
    PGresult* res = PQexecPrepared(conn_, name.c_str(), static_cast<int>(params.size()),
                                   values.data(), lengths.data(), formats.data(), 0);
    Check(res, statement.sql);
    DbResult result;
    const int rows = PQntuples(res), cols = PQnfields(res);
    result.rows.resize(rows);
    for (int r = 0; r < rows; ++r) {
      auto& row = result.rows[r].values;
      row.reserve(cols);
      for (int c = 0; c < cols; ++c) row.push_back(Value(res, r, c));
    }
    const char* tuples = PQcmdTuples(res);
    result.changed = tuples && *tuples ? std::strtoll(tuples, nullptr, 10) : 0;
    PQclear(res);
    return result;
  }

 private:
  const std::string& Prepare(const Statement& statement) {
    auto it = prepared_.find(&statement);
    if (it != prepared_.end()) return it->second;
    std::string name = fmt::format("q{:x}", reinterpret_cast<uintptr_t>(&statement));
    PGresult* res = PQprepare(conn_, name.c_str(), statement.sql.c_str(), 0, nullptr);
    Check(res, statement.sql);
    PQclear(res);
    return prepared_.emplace(&statement, std::move(name)).first->second;
  }

  void Check(PGresult* res, const std::string& sql) {
    const ExecStatusType status = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
    const char* state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
    std::string why = res ? PQresultErrorMessage(res) : PQerrorMessage(conn_);
    while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
    const bool transient = IsTransientState(state);
    PQclear(res);
    throw DbError(transient ? DbError::Kind::Transient : DbError::Kind::Other,
                  why + (sql.size() < 200 ? " in: " + sql : std::string()));
  }

  static DbValue Value(PGresult* res, int r, int c) {
    if (PQgetisnull(res, r, c)) return std::monostate{};
    const char* v = PQgetvalue(res, r, c);
    const int len = PQgetlength(res, r, c);
    switch (PQftype(res, c)) {
      case kInt8:
      case kInt4:
      case kInt2:
        return static_cast<int64_t>(std::strtoll(v, nullptr, 10));
      case kFloat4:
      case kFloat8:
      case kNumeric:
        return std::strtod(v, nullptr);
      case kBool:
        return static_cast<int64_t>(v[0] == 't');
      case kBytea: {
        size_t n = 0;
        unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &n);
        if (!raw) throw DbError(DbError::Kind::Other, "cannot decode bytea");
        DbBlob blob{std::string(reinterpret_cast<char*>(raw), n)};
        PQfreemem(raw);
        return blob;
      }
      default:
        return std::string(v, len);
    }
  }

  PGconn* conn_ = nullptr;
  std::unordered_map<const Statement*, std::string> prepared_;
};

}  // namespace

std::unique_ptr<DbConnection> PostgresDatabase::Connect() {
  return std::make_unique<PostgresConnection>(uri_);
}

}  // namespace pursuit::games
