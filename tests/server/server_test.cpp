// pursuit-server over real HTTP on 127.0.0.1, on both storage engines: the game's HTTP
// client end to end, bad input, players' own data, rate limits, token expiry, restarts.
#include <optional>

#include "server_fixture.h"
#include "services/backend/limits.h"
#include "services/client/http_games_service.h"

namespace pursuit::games {
namespace {

// The credentials depend on the device number alone, so two clients built with the same number are
// the same player. The prefix differs from the one SignIn uses, which keeps ClientConfig(url, 1)
// and SignIn(1) apart as devices.
HttpServiceConfig ClientConfig(const std::string& url, int device) {
  HttpServiceConfig c;
  c.url = url;
  c.credentials = {"client-device-" + std::to_string(100000 + device),
                   "client-secret-" + std::to_string(device) + "-0123456789abcdef0123456789"};
  c.playerName = "ANN";
  return c;
}

// Runs one client operation and waits for its callback.
template <class T, class Start>
Result<T> Call(HttpGamesService& client, Start start) {
  // T has to be named by the caller, since it cannot be deduced from a generic lambda. The
  // optional stays empty until the callback runs, which tells "no answer yet" from a failed
  // answer.
  std::optional<Result<T>> out;
  start([&](const Result<T>& r) { out = r; });
  // The client is polled until the callback has fired, up to 1000 times with 10 ms pauses, so a
  // lost answer fails after about ten seconds instead of hanging the test.
  EXPECT_TRUE(ServerTest::PollUntil(client, [&] { return out.has_value(); }));
  // After a timeout the caller gets an Internal failure, so its ok() check fails cleanly and no
  // empty optional is read.
  return out.value_or(Result<T>::Fail(ErrorCode::Internal, "no answer"));
}

// The steps build on each other: the sign-in gives the session that the later calls use, and the
// slot checks depend on the first commit having made revision 1.
TEST_P(ServerTest, TheGamesClientSignsInReportsReadsRanksAndKeepsItsSlot) {
  HttpGamesService client(ClientConfig(Url(), 1));
  // Plain HTTP is accepted here because the server is on loopback; the last test covers the
  // refusal for another host.
  ASSERT_EQ(client.configError(), "");
  EXPECT_FALSE(client.IsSignedIn());
  const auto me = Call<PlayerInfo>(client, [&](auto cb) { client.SignIn(cb); });
  ASSERT_TRUE(me.ok()) << me.message;
  EXPECT_EQ(me.value.name, "ANN");
  EXPECT_TRUE(client.IsSignedIn());

  const auto report = Call<ScoreReportResult>(client, [&](auto cb) {
    client.ReportScore({"leaderboard_woods", 65'432, ""}, cb);
  });
  ASSERT_TRUE(report.ok()) << report.message;
  EXPECT_TRUE(report.value.newBest);
  const auto page = Call<LeaderboardPage>(client, [&](auto cb) {
    client.LoadLeaderboard({"leaderboard_woods", PageKind::Me, UserScope::FriendsOnly, 10, 0}, cb);
  });
  ASSERT_TRUE(page.ok()) << page.message;
  ASSERT_TRUE(page.value.me);
  // The database is fresh for each test, so the lone player must be first.
  EXPECT_EQ(page.value.me->rank, 1);
  EXPECT_EQ(page.value.me->score, 65'432);

  const auto ach = Call<AchievementState>(client, [&](auto cb) {
    client.ReportAchievementProgress("achievement_warp_master", 100, cb);
  });
  ASSERT_TRUE(ach.ok()) << ach.message;
  const auto list =
      Call<std::vector<AchievementState>>(client, [&](auto cb) { client.LoadAchievements(cb); });
  ASSERT_TRUE(list.ok());
  // The list also holds achievements without progress, so counting the completed ones shows that
  // the report touched no other.
  EXPECT_EQ(
      std::count_if(list.value.begin(), list.value.end(), [](auto& a) { return a.completed; }), 1);

  // Slot data travels as base64, so 40000 bytes become 53336 characters in the request. Comparing
  // the whole string later would catch truncation on either leg.
  const std::string bytes(40000, 'Q');
  const auto written = Call<SlotData>(client, [&](auto cb) {
    // The second field is the revision the write is based on. 0 stands for a slot never written,
    // and success moves it to 1.
    client.CommitSlot({"cars", 0, "TuvimoSaveGame", bytes}, cb);
  });
  ASSERT_TRUE(written.ok()) << written.message;
  // Still based on revision 0 while the slot is at 1, so it must be refused without replacing the
  // data.
  const auto stale = Call<SlotData>(client, [&](auto cb) {
    client.CommitSlot({"cars", 0, "TuvimoSaveGame", "older"}, cb);
  });
  EXPECT_EQ(stale.code, ErrorCode::Conflict);
  EXPECT_EQ(stale.value.meta.revision, 1);
  // A conflict carries the stored slot in value although the call failed, which lets the client
  // merge without another read.
  EXPECT_EQ(stale.value.data, bytes);
  const auto read = Call<SlotData>(client, [&](auto cb) { client.ReadSlot("cars", cb); });
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.value.data, bytes);
  EXPECT_EQ(read.value.meta.description, "TuvimoSaveGame");
}

TEST_P(ServerTest, BadRequestsAreAnsweredClearlyAndChangeNothing) {
  const auto [token, player] = SignIn(1);
  const std::string scores = "/v1/leaderboards/leaderboard_mall/scores";
  struct Case {
    const char* what;
    std::string method, path, body, token;
    int status;
    const char* error;
  };
  const std::string forged(43, 'A');
  // Most rows break one thing in an otherwise valid request, so the status points at that check.
  // Body limits differ by endpoint: each oversize row goes ten bytes past its own,
  // kMaxSmallBodyBytes for scores and kMaxBodyBytes for slots.
  const std::vector<Case> cases = {
      {"malformed JSON", "POST", scores, "{\"score\": 5", token, 400, "bad_request"},
      {"not an object", "POST", scores, "[1,2]", token, 400, "bad_request"},
      {"score as text", "POST", scores, R"({"score":"5000","runId":"run-00000001"})", token, 400,
       "bad_request"},
      {"score as fraction", "POST", scores, R"({"score":5000.5,"runId":"run-00000001"})", token,
       400, "bad_request"},
      {"score too big", "POST", scores, R"({"score":86400001,"runId":"run-00000001"})", token, 400,
       "bad_request"},
      {"score past int64", "POST", scores,
       R"({"score":99999999999999999999,"runId":"run-00000001"})", token, 400, "bad_request"},
      {"unknown board", "POST", "/v1/leaderboards/leaderboard_moon/scores",
       R"({"score":1,"runId":"run-00000001"})", token, 400, "bad_request"},
      {"unknown achievement", "PUT", "/v1/achievements/achievement_moon", R"({"percent":100})",
       token, 400, "bad_request"},
      {"no token", "POST", scores, R"({"score":1,"runId":"run-00000001"})", "", 401,
       "unauthorized"},
      {"forged token", "POST", scores, R"({"score":1,"runId":"run-00000001"})", forged, 401,
       "unauthorized"},
      {"garbage token", "GET", "/v1/leaderboards/leaderboard_mall", "", "x\"y", 401,
       "unauthorized"},
      {"oversize body", "POST", scores, std::string(limits::kMaxSmallBodyBytes + 10, ' '), token,
       413, "too_large"},
      {"oversize slot", "PUT", "/v1/slots/main", std::string(limits::kMaxBodyBytes + 10, ' '),
       token, 413, "too_large"},
      {"slot data not base64", "PUT", "/v1/slots/main", R"({"revision":0,"data":"%%%"})", token,
       400, "bad_request"},
      {"bad page size", "GET", "/v1/leaderboards/leaderboard_mall?limit=1000", "", token, 400,
       "bad_request"},
      {"bad scope", "GET", "/v1/leaderboards/leaderboard_mall?scope=everyone", "", token, 400,
       "bad_request"},
      {"unknown endpoint", "GET", "/v1/cheats", "", token, 404, "not_found"},
      {"outside the API", "GET", "/", "", "", 404, "not_found"},
  };
  for (const Case& c : cases) {
    auto r = Raw(c.method, c.path, c.body, c.token);
    // This has to be fatal, because the lines below dereference the result and a dropped
    // connection leaves none.
    ASSERT_TRUE(r) << c.what;
    EXPECT_EQ(r->status, c.status) << c.what << ": " << r->body;
    const auto j = Body(r);
    EXPECT_EQ(j.value("error", ""), c.error) << c.what;
    EXPECT_FALSE(j.value("message", "").empty()) << c.what;
  }
  // A correct error status does not prove that nothing was stored, so the board, the slot and the
  // achievements are read back once the whole table has run.
  auto board = Body(Raw("GET", "/v1/leaderboards/leaderboard_mall"));
  EXPECT_EQ(board["total"], 0);
  auto slot = Body(Raw("GET", "/v1/slots/main", "", token));
  EXPECT_EQ(slot["revision"], 0);
  auto achievements = Body(Raw("GET", "/v1/achievements", "", token));
  for (const auto& a : achievements["achievements"]) EXPECT_EQ(a["percent"], 0.0);
}

TEST_P(ServerTest, APlayerReadsPublicBoardsButWritesOnlyItsOwnData) {
  const auto [tokenA, playerA] = SignIn(1);
  const auto [tokenB, playerB] = SignIn(2);
  ASSERT_NE(playerA, playerB);
  ASSERT_EQ(
      Raw("PUT", "/v1/slots/main", R"({"revision":0,"description":"a","data":"QQ=="})", tokenA)
          ->status,
      200);
  // B names A in every way a body could: the server takes the player from the token.
  const std::string sneaky =
      R"({"revision":0,"description":"b","data":"Qg==","playerId":")" + playerA + "\"}";
  // Revision 0 fits B's own unwritten slot. Had the server followed the playerId in the body, the
  // write would have met A's slot at revision 1 and ended in a conflict, not a 200.
  ASSERT_EQ(Raw("PUT", "/v1/slots/main", sneaky, tokenB)->status, 200);
  ASSERT_EQ(Raw("POST", "/v1/leaderboards/leaderboard_mall/scores",
                R"({"score":5000,"runId":"run-b-00001","playerId":")" + playerA + "\"}", tokenB)
                ->status,
            200);
  EXPECT_EQ(Body(Raw("GET", "/v1/slots/main", "", tokenA))["data"], "QQ==");
  EXPECT_EQ(Body(Raw("GET", "/v1/slots/main", "", tokenB))["data"], "Qg==");
  const auto board = Body(Raw("GET", "/v1/leaderboards/leaderboard_mall"));  // public, no token
  ASSERT_EQ(board["entries"].size(), 1u);
  // The score was sent with A's id in the body, so the owner of the one entry shows which identity
  // the server used.
  EXPECT_EQ(board["entries"][0]["playerId"], playerB);
  // Reading about oneself needs a session.
  EXPECT_EQ(Raw("GET", "/v1/leaderboards/leaderboard_mall?page=me")->status, 401);
}

TEST_P(ServerTest, TooManyRequestsAreAnswered429WithRetryAfter) {
  // The server receives its config when Start builds it, so the new rates have to be set between
  // Stop and Start. SetUp leaves both rates at 0.
  Stop();
  config.addressRate = 0.5;
  config.addressBurst = 3;
  Start();
  // With a burst of 3 and half a token a second, three requests pass at once and the next token
  // takes two seconds, so a fourth sent straight after is refused.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Raw("GET", "/v1/health")->status, 200) << i;
  auto r = Raw("GET", "/v1/health");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 429);
  EXPECT_EQ(Body(r)["error"], "rate_limited");
  EXPECT_GE(std::stoi(r->get_header_value("Retry-After")), 1);
}

TEST_P(ServerTest, AnExpiredTokenIsRefusedAndTheClientSignsInAgainByItself) {
  HttpGamesService client(ClientConfig(Url(), 2));
  // The client signs in before the clock moves, so its session ages together with the raw one
  // below.
  ASSERT_TRUE((Call<PlayerInfo>(client, [&](auto cb) { client.SignIn(cb); }).ok()));
  const auto [token, player] = SignIn(9);
  // The backend reads its time from this variable, so the session ends without any waiting, one
  // millisecond past its lifetime. It is atomic because the server's threads read it while the
  // test writes.
  now += limits::kSessionMs + 1;
  auto r = Raw("GET", "/v1/me", "", token);
  EXPECT_EQ(r->status, 401);
  EXPECT_NE(Body(r)["message"].get<std::string>().find("expired"), std::string::npos);
  // The client still holds its old session and the test does not call SignIn again, so success
  // means that it renewed the session and repeated the report itself.
  const auto report = Call<ScoreReportResult>(client, [&](auto cb) {
    client.ReportScore({"leaderboard_mall", 1234, "run-expired-1"}, cb);
  });
  EXPECT_TRUE(report.ok()) << report.message;
}

TEST_P(ServerTest, TwoClientsRacingOnTheSlotGetOneWriteAndOneConflict) {
  // The same player on two devices' worth of clients, both based on revision 1.
  HttpGamesService a(ClientConfig(Url(), 3)), b(ClientConfig(Url(), 3));
  ASSERT_TRUE((Call<PlayerInfo>(a, [&](auto cb) { a.SignIn(cb); }).ok()));
  ASSERT_TRUE((Call<PlayerInfo>(b, [&](auto cb) { b.SignIn(cb); }).ok()));
  // Written from revision 0, this brings the slot to revision 1, the base that both racing commits
  // name.
  ASSERT_TRUE((Call<SlotData>(a, [&](auto cb) {
                 a.CommitSlot({"main", 0, "d", "base"}, cb);
               }).ok()));
  std::optional<Result<SlotData>> ra, rb;
  // Both commits are started before either client is polled, so neither can learn of the other's
  // result first.
  a.CommitSlot({"main", 1, "d", "from-a"}, [&](const Result<SlotData>& r) { ra = r; });
  b.CommitSlot({"main", 1, "d", "from-b"}, [&](const Result<SlotData>& r) { rb = r; });
  ASSERT_TRUE(PollUntil(a, [&] { return ra.has_value(); }));
  ASSERT_TRUE(PollUntil(b, [&] { return rb.has_value(); }));
  // Which client wins is left to timing, so the test asks that exactly one succeeds and works out
  // the loser afterwards.
  ASSERT_NE(ra->ok(), rb->ok()) << ra->message << " / " << rb->message;
  const Result<SlotData>& loser = ra->ok() ? *rb : *ra;
  EXPECT_EQ(loser.code, ErrorCode::Conflict);
  EXPECT_EQ(loser.value.meta.revision, 2);
  // The loser must be shown the winner's data: if a won, b's conflict carries "from-a" at revision
  // 2, one past the shared base.
  EXPECT_EQ(loser.value.data, ra->ok() ? "from-a" : "from-b");
}

TEST_P(ServerTest, ARestartedServerLosesNothingAndKeepsSessions) {
  const auto [token, player] = SignIn(1);
  ASSERT_EQ(Raw("POST", "/v1/leaderboards/leaderboard_rounds_x/scores",
                R"({"score":1,"runId":"run-00000001"})", token)
                ->status,
            400);
  // The run id is the one from the refused report above, so this 200 also shows that a refusal
  // does not use the id up.
  ASSERT_EQ(Raw("POST", "/v1/leaderboards/leaderboard_survival_rounds/scores",
                R"({"score":123456,"runId":"run-00000001"})", token)
                ->status,
            200);
  ASSERT_EQ(Raw("PUT", "/v1/slots/main", R"({"revision":0,"description":"d","data":"AAEC"})", token)
                ->status,
            200);
  // The backend and the database handle are destroyed and reopened on the same target. The token
  // from before is used again below, so sessions must live in the database and not in memory.
  Restart();
  const auto me =
      Body(Raw("GET", "/v1/leaderboards/leaderboard_survival_rounds?page=me", "", token));
  EXPECT_EQ(me["me"]["score"], 123456);
  EXPECT_EQ(Body(Raw("GET", "/v1/slots/main", "", token))["data"], "AAEC");
  // The repeated report after the restart is still recognised.
  EXPECT_EQ(Body(Raw("POST", "/v1/leaderboards/leaderboard_survival_rounds/scores",
                     R"({"score":123456,"runId":"run-00000001"})", token))["newBest"],
            true);
  // One entry in total confirms that the repeat was not stored as a second score, although it was
  // again answered with newBest true.
  EXPECT_EQ(Body(Raw("GET", "/v1/leaderboards/leaderboard_survival_rounds"))["total"], 1);
}

// Each TEST_P above runs once per storage engine, and the engine's name becomes the test's suffix,
// so a failure shows which one broke.
INSTANTIATE_TEST_SUITE_P(Engines, ServerTest, ::testing::ValuesIn(testing::GamesEngines()),
                         [](const auto& info) { return info.param; });

TEST(HttpClient, RefusesPlainHttpToAnotherMachineAndSendsNothing) {
  HttpServiceConfig c = ClientConfig("http://games.example.org:8080", 1);
  HttpGamesService client(c);
  EXPECT_NE(client.configError().find("https"), std::string::npos) << client.configError();
  // A client with a config error still calls back, here with BadRequest, so callers waiting for an
  // answer are not left hanging.
  const auto r = Call<PlayerInfo>(client, [&](auto cb) { client.SignIn(cb); });
  EXPECT_EQ(r.code, ErrorCode::BadRequest);
  EXPECT_FALSE(client.IsSignedIn());
}

}  // namespace
}  // namespace pursuit::games
