// Load benchmark of pursuit-server on loopback: many clients at once sign in, report
// scores and read leaderboards for a fixed time. Reports requests per second, p50/p99
// latency per kind of request, and checks that every score report the server accepted
// is in the database afterwards (counted with SQL, not trusted from the answers).
// Usage: bench_games_load [--db FILE|URI] [--seconds S] [--clients N] [--threads N]
// Without --db a fresh SQLite file in a temporary folder is used.
// scripts/bench-games-load.sh runs it on SQLite and on a private PostgreSQL.
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "server/games_server.h"
#include "services/backend/tokens.h"

using namespace pursuit::games;
using Clock = std::chrono::steady_clock;

namespace {

struct Samples {
  std::vector<double> ms;
  int64_t failed = 0;
  void Add(const std::vector<double>& other) { ms.insert(ms.end(), other.begin(), other.end()); }
  // Sorts the samples in place, then takes the nearest rank: with 200 samples, p = 0.99 gives 0.99
  // * 199 + 0.5 = 197.51, so index 197. The empty check must come first, because size() - 1 would
  // wrap round on an empty vector.
  double Percentile(double p) {
    if (ms.empty()) return 0;
    std::sort(ms.begin(), ms.end());
    return ms[std::min(ms.size() - 1, static_cast<size_t>(p * (ms.size() - 1) + 0.5))];
  }
};

// Filled by a single client thread without a lock; main reads it only after joining that thread.
struct ClientResult {
  std::vector<double> signIn, report, top, me;
  int64_t accepted = 0, failed = 0;
};

double Since(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// Signs in once, then sends one request at a time until the deadline. The deadline is tested only
// between requests, so the last one may finish after it.
void RunClient(int id, int port, Clock::time_point end, ClientResult* out) {
  // The seed depends only on the client's id, so each client draws the same sequence of requests
  // and scores in every run.
  std::mt19937 rng(static_cast<unsigned>(id) * 7919u + 1);
  httplib::Client c("127.0.0.1", port);
  c.set_keep_alive(true);
  c.set_tcp_nodelay(true);
  const nlohmann::json body{{"deviceId", NewDeviceId()},
                            {"secret", NewDeviceSecret()},
                            {"name", "BENCH " + std::to_string(id)}};
  auto t0 = Clock::now();
  // The connection is opened by this first request, so sign-in times include connecting; later
  // requests can reuse it through keep-alive.
  auto r = c.Post("/v1/sessions/device", body.dump(), "application/json");
  out->signIn.push_back(Since(t0));
  // The result is empty when no response arrived, so it is tested before its status is read.
  // Without a token the client cannot go on.
  if (!r || r->status != 200) {
    ++out->failed;
    return;
  }
  const httplib::Headers auth{
      {"Authorization", "Bearer " + nlohmann::json::parse(r->body)["token"].get<std::string>()}};
  static const char* kBoards[] = {"leaderboard_mall", "leaderboard_winter", "leaderboard_woods",
                                  "leaderboard_desert"};
  int64_t run = 0;
  while (Clock::now() < end) {
    // Out of ten draws on average, 0 to 6 report a score, 7 and 8 read the top ten, and 9 reads
    // the places around the player.
    const int pick = static_cast<int>(rng() % 10);
    const std::string board = kBoards[rng() % 4];
    t0 = Clock::now();
    if (pick < 7) {
      // The client id and a counter that goes up with each report keep run ids distinct within one
      // execution, such as bench-3-1 and then bench-3-2.
      const nlohmann::json s{
          {"score", static_cast<int64_t>(rng() % 600000)},
          {"runId", "bench-" + std::to_string(id) + "-" + std::to_string(++run)}};
      r = c.Post(("/v1/leaderboards/" + board + "/scores").c_str(), auth, s.dump(),
                 "application/json");
      out->report.push_back(Since(t0));
      // Only a 200 answer counts as accepted; this total is later compared with the rows stored.
      if (r && r->status == 200) ++out->accepted;
    } else if (pick < 9) {
      r = c.Get(("/v1/leaderboards/" + board + "?limit=10").c_str(), auth);
      out->top.push_back(Since(t0));
    } else {
      r = c.Get(("/v1/leaderboards/" + board + "?page=around-me&limit=3").c_str(), auth);
      out->me.push_back(Since(t0));
    }
    // A failed request still leaves its time in the latency samples, so the percentiles cover
    // failures as well.
    if (!r || r->status != 200) ++out->failed;
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string target;
  double seconds = 3;
  int clients = 32, threads = 32;
  // Options are read as name and value pairs. The i + 1 bound guarantees that a value exists, so a
  // lone last argument is ignored.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--db") target = argv[i + 1];
    if (a == "--seconds") seconds = std::stod(argv[i + 1]);
    if (a == "--clients") clients = std::stoi(argv[i + 1]);
    if (a == "--threads") threads = std::stoi(argv[i + 1]);
  }
  std::filesystem::path tmp;
  if (target.empty()) {
    // mkdtemp writes the final name over the X characters, so it needs a buffer it can modify.
    // With --db, tmp stays empty, which keeps the clean-up at the end from deleting anything.
    std::string pattern = (std::filesystem::temp_directory_path() / "pursuit-load-XXXXXX").string();
    tmp = mkdtemp(pattern.data()) ? pattern : "";
    target = (tmp / "games.db").string();
  }
  if (!InitTokens()) return 1;
  std::string error;
  auto db = Database::Open(target, &error);
  if (!db) {
    std::fprintf(stderr, "bench_games_load: %s\n", error.c_str());
    return 1;
  }
  GamesBackend backend(*db);
  ServerConfig config;
  // Port 0 lets the system pick a free port; the clients ask server.port() for it once Bind has
  // succeeded.
  config.port = 0;
  config.threads = threads;
  config.addressRate = 0;  // every client comes from 127.0.0.1
  config.tokenRate = 0;
  config.logRequests = false;
  ServerLog log(ServerLog::Level::Warn);
  GamesServer server(backend, config, log);
  if (!server.Bind(&error)) return 1;
  std::thread serving([&] { server.Run(); });

  const auto start = Clock::now();
  const auto end = start + std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000));
  // Sized once before the threads start and never resized, so the pointers handed to the clients
  // stay valid.
  std::vector<ClientResult> results(clients);
  std::vector<std::thread> pool;
  for (int i = 0; i < clients; ++i) {
    pool.emplace_back(RunClient, i, server.port(), end, &results[i]);
  }
  for (auto& t : pool) t.join();
  // Taken after the joins, so the rates divide by the time really spent, including requests that
  // ran past the deadline.
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  // Stop comes before the join, which waits for Run to return on the serving thread.
  server.Stop();
  serving.join();

  Samples signIn, report, top, me;
  int64_t accepted = 0, failed = 0;
  for (auto& r : results) {
    signIn.Add(r.signIn);
    report.Add(r.report);
    top.Add(r.top);
    me.Add(r.me);
    accepted += r.accepted;
    failed += r.failed;
  }
  static const Statement kCount{"SELECT COUNT(*) FROM score_reports"};
  const int64_t stored = db->Read([](DbConnection& c) { return c.Run(kCount).rows.at(0).Int(0); });
  const size_t total = signIn.ms.size() + report.ms.size() + top.ms.size() + me.ms.size();
  std::printf("engine=%s clients=%d threads=%d seconds=%.2f\n",
              db->engine() == DbEngine::Postgres ? "postgresql" : "sqlite", clients, threads,
              elapsed);
  std::printf("requests/s=%.0f score_reports/s=%.0f failed=%lld\n", total / elapsed,
              report.ms.size() / elapsed, static_cast<long long>(failed));
  std::printf("%-12s %8s %9s %9s\n", "request", "count", "p50 ms", "p99 ms");
  // The element type is deduced from the first entry, which is why only that one spells out
  // std::pair.
  for (auto [name, s] :
       {std::pair{"sign-in", &signIn}, {"report", &report}, {"top-10", &top}, {"around-me", &me}}) {
    std::printf("%-12s %8zu %9.2f %9.2f\n", name, s->ms.size(), s->Percentile(0.5),
                s->Percentile(0.99));
  }
  std::printf("accepted_reports=%lld stored_reports=%lld lost=%lld\n",
              static_cast<long long>(accepted), static_cast<long long>(stored),
              static_cast<long long>(accepted - stored));
  // The database is closed before its temporary folder is removed.
  db.reset();
  if (!tmp.empty()) std::filesystem::remove_all(tmp);
  // The exit code is 0 only if the stored count matches the accepted one and no request failed, so
  // a script can use it as a check.
  return accepted == stored && failed == 0 ? 0 : 1;
}
