#pragma once
// A games backend over a fresh database of the engine under test, with a clock the
// test moves by hand, and a few players signed in by device.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "services/backend/games_backend.h"
#include "services/backend/tokens.h"
#include "support/games_databases.h"

namespace pursuit::games {

class GamesBackendTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(InitTokens());
    fresh = std::make_unique<testing::FreshGamesDatabase>(GetParam());
    Reopen();
  }

  // Closes the database and opens it again, as a restarted server would.
  void Reopen() {
    backend.reset();
    db.reset();
    std::string error;
    db = Database::Open(fresh->target(), &error);
    ASSERT_TRUE(db) << error;
    backend =
        std::make_unique<GamesBackend>(*db, GamesCatalogue::Default(), [this] { return now; });
  }

  // Signs a device in; the n-th test device has its own id and secret.
  Session SignIn(int n, const std::string& name = "") {
    Result<Session> s = backend->SignInDevice(Device(n, name));
    EXPECT_TRUE(s.ok()) << s.message;
    return s.value;
  }
  static DeviceSignIn Device(int n, const std::string& name = "") {
    return DeviceSignIn{"device-" + std::to_string(1000000000 + n) + "-test",
                        "secret-" + std::to_string(n) + "-0123456789abcdef0123456789abcdef", name};
  }

  Result<ScoreReportResult> Report(const std::string& player, int64_t score,
                                   const std::string& runId,
                                   const std::string& board = "leaderboard_mall") {
    return backend->ReportScore(player, ScoreReport{board, score, runId});
  }

  LeaderboardPage Page(const std::string& player, PageKind kind,
                       UserScope scope = UserScope::Global, int limit = 10) {
    Result<LeaderboardPage> p =
        backend->Leaderboard(LeaderboardQuery{"leaderboard_mall", kind, scope, limit, 0}, player);
    EXPECT_TRUE(p.ok()) << p.message;
    return p.value;
  }

  int64_t now = 1'800'000'000'000;
  std::unique_ptr<testing::FreshGamesDatabase> fresh;
  std::unique_ptr<Database> db;
  std::unique_ptr<GamesBackend> backend;
};

}  // namespace pursuit::games
