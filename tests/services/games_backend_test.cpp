// The games service's rules on both storage engines: ranks, repeated reports, bad
// input that changes nothing, sessions, achievements, slots and their revisions.
#include <cmath>
#include <thread>

#include "games_backend_fixture.h"
#include "services/backend/limits.h"
#include "services/storage/schema.h"

namespace pursuit::games {
namespace {

// Drives the games backend through its own calls and checks what it answers and stores, once for
// each engine name supplied at the end. A test signs devices in to get player ids, makes reports
// or commits, then reads the state back, so a refusal is judged by its code and often by what it
// left unchanged. Time moves only when a test raises the fixture's `now`, which the backend reads
// through its clock callback. The backend is built on the open database, so wherever both are
// closed the backend goes first.
TEST_P(GamesBackendTest, TiesRankByWhoReachedFirstThenPlayerIdAndRanksAreOneAboveTheBetter) {
  // Five players: two tie at 50 s (the earlier one ranks higher), two tie at 40 s at
  // the same moment (the lower player id ranks higher).
  std::vector<Session> s;
  for (int i = 0; i < 5; ++i) s.push_back(SignIn(i));
  // The clock moves only between the first two reports. Players 0 and 1 therefore differ by time
  // alone, while players 2 and 3 share both score and moment, which leaves only their ids to
  // separate them.
  ASSERT_TRUE(Report(s[0].player.playerId, 50'000, "run-a-0001").ok());
  now += 1000;
  ASSERT_TRUE(Report(s[1].player.playerId, 50'000, "run-b-0001").ok());
  ASSERT_TRUE(Report(s[2].player.playerId, 40'000, "run-c-0001").ok());
  ASSERT_TRUE(Report(s[3].player.playerId, 40'000, "run-d-0001").ok());
  ASSERT_TRUE(Report(s[4].player.playerId, 90'000, "run-e-0001").ok());

  const LeaderboardPage top = Page("", PageKind::Top);
  ASSERT_EQ(top.entries.size(), 5u);
  EXPECT_EQ(top.total, 5);
  // The backend hands out the ids, so the order of the tied pair is not known beforehand and is
  // worked out here with a string comparison.
  const bool cFirst = s[2].player.playerId < s[3].player.playerId;
  const std::vector<std::string> order{s[4].player.playerId, s[0].player.playerId,
                                       s[1].player.playerId, (cFirst ? s[2] : s[3]).player.playerId,
                                       (cFirst ? s[3] : s[2]).player.playerId};
  for (size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(top.entries[i].playerId, order[i]) << i;
    // Tied scores still get ranks of their own: 90'000, 50'000, 50'000, 40'000, 40'000 come out as
    // 1, 2, 3, 4, 5.
    EXPECT_EQ(top.entries[i].rank, static_cast<int64_t>(i + 1));
    // Every player's own rank agrees with the page.
    const LeaderboardPage mine = Page(order[i], PageKind::Me);
    ASSERT_TRUE(mine.me);
    EXPECT_EQ(*mine.me, top.entries[i]);
  }

  // Around the third: one on each side, in order, with their ranks.
  const LeaderboardPage around = Page(order[2], PageKind::AroundMe, UserScope::Global, 1);
  // The limit counts neighbours on each side, so a limit of 1 gives 1 + 1 + 1 = 3 entries, ranks 2
  // to 4 of the top page.
  ASSERT_EQ(around.entries.size(), 3u);
  EXPECT_EQ(around.entries[0], top.entries[1]);
  EXPECT_EQ(around.entries[1], top.entries[2]);
  EXPECT_EQ(around.entries[2], top.entries[3]);

  // Offsets page through the same order.
  Result<LeaderboardPage> second = backend->Leaderboard(
      LeaderboardQuery{"leaderboard_mall", PageKind::Top, UserScope::Global, 2, 2}, "");
  // A limit of 2 with an offset of 2 skips ranks 1 and 2 and returns ranks 3 and 4, found at
  // indexes 2 and 3 of the top page.
  ASSERT_TRUE(second.ok());
  ASSERT_EQ(second.value.entries.size(), 2u);
  EXPECT_EQ(second.value.entries[0], top.entries[2]);
  EXPECT_EQ(second.value.entries[1], top.entries[3]);
}

// Player a has the lowest of the three scores and adds only b, so its friends page must leave c
// out and number the ranks again from 1 within the pair.
TEST_P(GamesBackendTest, FriendsScopeHoldsThePlayerAndThoseItAdded) {
  const Session a = SignIn(1), b = SignIn(2), c = SignIn(3);
  ASSERT_TRUE(Report(a.player.playerId, 10'000, "run-a-0001").ok());
  ASSERT_TRUE(Report(b.player.playerId, 20'000, "run-b-0001").ok());
  ASSERT_TRUE(Report(c.player.playerId, 30'000, "run-c-0001").ok());
  ASSERT_TRUE(backend->AddFriend(a.player.playerId, b.player.playerId).ok());

  const LeaderboardPage friends = Page(a.player.playerId, PageKind::Top, UserScope::FriendsOnly);
  ASSERT_EQ(friends.entries.size(), 2u);
  EXPECT_EQ(friends.total, 2);
  EXPECT_EQ(friends.entries[0].playerId, b.player.playerId);
  EXPECT_EQ(friends.entries[0].rank, 1);
  ASSERT_TRUE(friends.me);
  EXPECT_EQ(friends.me->rank, 2);  // third globally, second among friends
  EXPECT_EQ(Page(a.player.playerId, PageKind::Me).me->rank, 3);

  // Friendship is one-way: b's friends scope is b alone.
  EXPECT_EQ(Page(b.player.playerId, PageKind::Top, UserScope::FriendsOnly).total, 1);
  // The two refusals differ: adding oneself is a bad request, while an id that belongs to no
  // player is not found.
  EXPECT_EQ(backend->AddFriend(a.player.playerId, a.player.playerId).code, ErrorCode::BadRequest);
  EXPECT_EQ(backend->AddFriend(a.player.playerId, "0123456789abcdef").code, ErrorCode::NotFound);
}

// The run id identifies a report, so sending it again returns the first answer instead of judging
// the score afresh. The clock moves 5 s after the first report so that the final check on the time
// can tell whether a later report replaced the entry.
TEST_P(GamesBackendTest, ARepeatedRunIsAnsweredTheSameAndStoredOnceAndTheBestIsKept) {
  const std::string p = SignIn(1).player.playerId;
  const Result<ScoreReportResult> first = Report(p, 42'000, "run-0000000001");
  ASSERT_TRUE(first.ok());
  EXPECT_TRUE(first.value.newBest);
  now += 5000;
  const Result<ScoreReportResult> again = Report(p, 42'000, "run-0000000001");
  ASSERT_TRUE(again.ok());
  EXPECT_TRUE(again.value.newBest);  // the first answer, not "no longer a new best"
  EXPECT_EQ(again.value.best, 42'000);
  // The same run id for another score is refused and changes nothing.
  EXPECT_EQ(Report(p, 99'000, "run-0000000001").code, ErrorCode::Conflict);
  // A worse run keeps the best and the time it was reached.
  const Result<ScoreReportResult> worse = Report(p, 30'000, "run-0000000002");
  ASSERT_TRUE(worse.ok());
  EXPECT_FALSE(worse.value.newBest);
  EXPECT_EQ(worse.value.best, 42'000);
  // An equal run does not move the entry later.
  ASSERT_TRUE(Report(p, 42'000, "run-0000000003").ok());
  const LeaderboardPage page = Page(p, PageKind::Me);
  ASSERT_TRUE(page.me);
  EXPECT_EQ(page.me->score, 42'000);
  // The later reports came at 1'800'000'005'000, so the starting time here shows that the repeat,
  // the worse run and the equal run all left the entry alone.
  EXPECT_EQ(page.me->reachedAtMs, 1'800'000'000'000);
  EXPECT_EQ(page.total, 1);
}

TEST_P(GamesBackendTest, BadInputIsRefusedClearlyAndChangesNothing) {
  const std::string p = SignIn(1).player.playerId;
  struct Case {
    const char* what;
    ScoreReport report;
  };
  // Each row has one bad field and keeps the others valid, so the refusal can be put down to that
  // field.
  const std::vector<Case> scores = {
      {"unknown board", {"leaderboard_moon", 1000, "run-00000001"}},
      {"negative", {"leaderboard_mall", -1, "run-00000002"}},
      {"over a day", {"leaderboard_mall", limits::kMaxScoreMs + 1, "run-00000003"}},
      {"short run id", {"leaderboard_mall", 1000, "run"}},
      {"run id with a quote", {"leaderboard_mall", 1000, "run-'; DROP TABLE scores; --"}},
  };
  for (const Case& c : scores) {
    const Result<ScoreReportResult> r = backend->ReportScore(p, c.report);
    EXPECT_EQ(r.code, ErrorCode::BadRequest) << c.what;
    EXPECT_FALSE(r.message.empty()) << c.what;
  }
  // Read before the valid report below, which does add an entry.
  EXPECT_EQ(Page(p, PageKind::Top).total, 0);
  // The upper bound is inclusive: kMaxScoreMs is accepted here, and kMaxScoreMs + 1 was refused
  // above.
  EXPECT_TRUE(
      backend->ReportScore(p, {"leaderboard_mall", limits::kMaxScoreMs, "run-max-0001"}).ok());

  // NaN needs a case of its own because it compares false with any bound: a check written as
  // "below 0 or above 100" would let it through.
  for (double bad : {-1.0, 100.5, std::nan("")}) {
    EXPECT_EQ(backend->ReportAchievement(p, "achievement_collector", bad).code,
              ErrorCode::BadRequest);
  }
  EXPECT_EQ(backend->ReportAchievement(p, "achievement_flying", 100).code, ErrorCode::BadRequest);
  for (const AchievementState& a : backend->Achievements(p).value) EXPECT_EQ(a.percent, 0.0);

  EXPECT_EQ(backend->CommitSlot(p, {"../etc", 0, "", "x"}).code, ErrorCode::BadRequest);
  EXPECT_EQ(backend->CommitSlot(p, {"main", 0, "tab\there", "x"}).code, ErrorCode::BadRequest);
  // One byte over the limit is enough, and it gets its own code rather than BadRequest.
  EXPECT_EQ(
      backend->CommitSlot(p, {"main", 0, "", std::string(limits::kMaxSlotBytes + 1, 'x')}).code,
      ErrorCode::TooLarge);
  // A slot that was never written reads as revision 0, the same number a first commit names as its
  // base.
  EXPECT_EQ(backend->ReadSlot(p, "main").value.meta.revision, 0);
  EXPECT_EQ(backend->Rename(p, "   ").code, ErrorCode::BadRequest);
  EXPECT_EQ(backend->Rename(p, "\xC0\xAF").code, ErrorCode::BadRequest);  // overlong UTF-8
}

TEST_P(GamesBackendTest, SessionsExpireAndForgedTokensOrWrongSecretsAreRefused) {
  const Session s = SignIn(1, "ANN");
  EXPECT_EQ(s.player.name, "ANN");
  // Each base64url character carries 6 bits, and 256 / 6 = 42.7, so an unpadded token takes 43
  // characters.
  ASSERT_EQ(s.token.size(), 43u);  // 256 bits in base64url
  EXPECT_EQ(backend->Authenticate(s.token).value, s.player.playerId);

  std::string forged = s.token;
  // Changing one character to another letter keeps the length and alphabet valid, so a check of
  // the format alone would not notice it.
  forged[5] = forged[5] == 'A' ? 'B' : 'A';
  EXPECT_EQ(backend->Authenticate(forged).code, ErrorCode::Unauthorized);
  EXPECT_EQ(backend->Authenticate("").code, ErrorCode::Unauthorized);

  // The device id is the one already registered and only the secret differs, so knowing an id is
  // not enough to sign in as its player.
  DeviceSignIn thief = Device(1);
  thief.secret = "another-secret-0123456789abcdef0123456789";
  EXPECT_EQ(backend->SignInDevice(thief).code, ErrorCode::Unauthorized);

  // The same device signs in again as the same player.
  EXPECT_EQ(SignIn(1).player.playerId, s.player.playerId);
  EXPECT_NE(SignIn(2).player.playerId, s.player.playerId);

  // The clock lands exactly on the session's length, so a session is already over at that moment
  // and not one millisecond later.
  now += limits::kSessionMs;
  const Result<std::string> late = backend->Authenticate(s.token);
  EXPECT_EQ(late.code, ErrorCode::Unauthorized);
  // The code is the same as for a forged token, so the message is checked to show that expiry was
  // the reason.
  EXPECT_NE(late.message.find("expired"), std::string::npos);

  // Only hashes are stored: the token's text appears nowhere in the sessions table.
  const DbResult rows = db->Read([](DbConnection& c) {
    static const Statement kAll{"SELECT token_hash FROM sessions"};
    return c.Run(kAll);
  });
  // Without this the loop below would pass on an empty table and prove nothing.
  ASSERT_FALSE(rows.rows.empty());
  for (const DbRow& row : rows.rows) EXPECT_NE(row.Text(0), s.token);
}

TEST_P(GamesBackendTest, AchievementProgressOnlyRisesAndKeepsItsCompletionTime) {
  const std::string p = SignIn(1).player.playerId;
  EXPECT_EQ(backend->ReportAchievement(p, "achievement_collector", 40).value.percent, 40.0);
  // A lower report is not an error: it succeeds and is answered with the stored 40.
  EXPECT_EQ(backend->ReportAchievement(p, "achievement_collector", 20).value.percent, 40.0);
  const AchievementState done = backend->ReportAchievement(p, "achievement_collector", 100).value;
  EXPECT_TRUE(done.completed);
  EXPECT_EQ(done.completedAtMs, now);
  // Moving the clock makes a rewritten completion time visible in the next check.
  now += 60'000;
  EXPECT_EQ(backend->ReportAchievement(p, "achievement_collector", 100).value.completedAtMs,
            done.completedAtMs);

  const std::vector<AchievementState> all = backend->Achievements(p).value;
  // The list covers the whole catalogue, including achievements the player has never reported.
  ASSERT_EQ(all.size(), GamesCatalogue::Default().achievements.size());
  for (const AchievementState& a : all) {
    EXPECT_EQ(a.completed, a.id == "achievement_collector") << a.id;
  }
}

// A commit names the revision it was based on and succeeds only while that revision is current;
// each success raises it by one. The comparison is on the number and not on the contents, which is
// what catches a writer that missed a change and a change back.
TEST_P(GamesBackendTest, SlotRevisionsGrowConflictsShowTheCurrentSlotAndTheLastFewAreKept) {
  const std::string p = SignIn(1).player.playerId;
  const Result<SlotData> first = backend->CommitSlot(p, {"main", 0, "TuvimoSaveGame", "AAAA"});
  ASSERT_TRUE(first.ok()) << first.message;
  EXPECT_EQ(first.value.meta.revision, 1);
  ASSERT_TRUE(backend->CommitSlot(p, {"main", 1, "TuvimoSaveGame", "BBBB"}).ok());
  // Writing back the earlier contents is still a new revision; a writer based on
  // revision 1 is stale even though the data looks like what it saw.
  ASSERT_TRUE(backend->CommitSlot(p, {"main", 2, "TuvimoSaveGame", "AAAA"}).ok());
  const Result<SlotData> stale = backend->CommitSlot(p, {"main", 1, "TuvimoSaveGame", "CCCC"});
  EXPECT_EQ(stale.code, ErrorCode::Conflict);
  // A refused commit still fills in its value, with the current slot, so the writer sees what it
  // collided with without a second read.
  EXPECT_EQ(stale.value.meta.revision, 3);
  EXPECT_EQ(stale.value.data, "AAAA");

  // Each pass writes on top of revision r and stores the text "rev" plus r + 1, so the data names
  // its own revision. If kRevisionsKept were 5, r would run from 3 to 9 and the slot would end at
  // revision 10.
  for (int64_t r = 3; r < 3 + limits::kRevisionsKept + 2; ++r) {
    ASSERT_TRUE(backend->CommitSlot(p, {"main", r, "d", "rev" + std::to_string(r + 1)}).ok());
  }
  const int64_t last = 3 + limits::kRevisionsKept + 2;
  EXPECT_EQ(backend->ReadSlot(p, "main").value.meta.revision, last);
  // The current revision counts among those kept: with 5 kept and a last revision of 10, revisions
  // 6 to 10 can be read and 5 is gone.
  EXPECT_EQ(backend->ReadSlot(p, "main", last - limits::kRevisionsKept + 1).value.data,
            "rev" + std::to_string(last - limits::kRevisionsKept + 1));
  EXPECT_EQ(backend->ReadSlot(p, "main", last - limits::kRevisionsKept).code, ErrorCode::NotFound);

  // A delete is a revision too: a write based on the old revision is still stale.
  ASSERT_TRUE(backend->DeleteSlot(p, "main", last).ok());
  // A deleted slot leaves the list but keeps its count. The delete took revision last + 1, so that
  // is the base the next commit must name.
  EXPECT_TRUE(backend->Slots(p).value.empty());
  EXPECT_EQ(backend->CommitSlot(p, {"main", last, "d", "x"}).code, ErrorCode::Conflict);
  // The length is passed explicitly because a plain literal would end at its leading NUL. Both
  // bytes must come back unchanged, so slot data is treated as raw bytes, not text.
  const Result<SlotData> after =
      backend->CommitSlot(p, {"main", last + 1, "d", std::string("\0\xff", 2)});
  ASSERT_TRUE(after.ok());
  EXPECT_EQ(backend->ReadSlot(p, "main").value.data, std::string("\0\xff", 2));
  ASSERT_EQ(backend->Slots(p).value.size(), 1u);
  EXPECT_EQ(backend->Slots(p).value[0].size, 2);
}

TEST_P(GamesBackendTest, TwoWritersRacingOnOneRevisionLeaveExactlyOneWinner) {
  const std::string p = SignIn(1).player.playerId;
  ASSERT_TRUE(backend->CommitSlot(p, {"main", 0, "d", "base"}).ok());
  for (int round = 0; round < 10; ++round) {
    // Both threads commit on the revision read here, so whichever comes second is stale by then.
    // Ten rounds give the threads more chances to overlap.
    const int64_t base = backend->ReadSlot(p, "main").value.meta.revision;
    Result<SlotData> a, b;
    // Each thread writes only its own result, and both are joined before the results are read, so
    // these need no lock.
    std::thread ta([&] { a = backend->CommitSlot(p, {"main", base, "d", "from-a"}); });
    std::thread tb([&] { b = backend->CommitSlot(p, {"main", base, "d", "from-b"}); });
    ta.join();
    tb.join();
    // This fails if both commits succeed, which would mean a lost write, and also if both are
    // refused.
    ASSERT_NE(a.ok(), b.ok()) << "round " << round << ": " << a.message << " / " << b.message;
    const Result<SlotData>& loser = a.ok() ? b : a;
    EXPECT_EQ(loser.code, ErrorCode::Conflict);
    // This local hides the fixture's clock of the same name until the end of the loop body.
    const SlotData now = backend->ReadSlot(p, "main").value;
    EXPECT_EQ(now.meta.revision, base + 1);
    EXPECT_EQ(now.data, a.ok() ? "from-a" : "from-b");
    EXPECT_EQ(loser.value.data, now.data);  // the loser was shown the winner's write
  }
}

TEST_P(GamesBackendTest, NothingIsLostWhenTheDatabaseIsOpenedAgain) {
  const Session s = SignIn(1, "ANN");
  ASSERT_TRUE(Report(s.player.playerId, 77'000, "run-0000000001").ok());
  ASSERT_TRUE(backend->ReportAchievement(s.player.playerId, "achievement_rally_loop", 100).ok());
  ASSERT_TRUE(backend->CommitSlot(s.player.playerId, {"main", 0, "d", "cars"}).ok());
  Reopen();
  EXPECT_EQ(backend->Authenticate(s.token).value, s.player.playerId);
  EXPECT_EQ(Page(s.player.playerId, PageKind::Me).me->score, 77'000);
  EXPECT_EQ(backend->ReadSlot(s.player.playerId, "main").value.data, "cars");
  // The run ids survive as well: the repeat gets its first answer, a new best, although 77'000 is
  // already the stored score.
  EXPECT_TRUE(Report(s.player.playerId, 77'000, "run-0000000001").value.newBest);
  EXPECT_EQ(SchemaVersion(*db), LatestSchemaVersion());
}

TEST_P(GamesBackendTest, ADatabaseWithANewerSchemaIsRefused) {
  static const Statement kFuture{
      "INSERT INTO schema_versions (version, applied_ms) VALUES (999, 0)"};
  // The row has to be written while the database is open, as the version is examined when it is
  // opened again.
  db->Write([](DbConnection& c) { c.Run(kFuture); });
  backend.reset();
  db.reset();
  std::string error;
  EXPECT_FALSE(Database::Open(fresh->target(), &error));
  // The text is checked so that an open failing for some other cause does not pass for this
  // refusal.
  EXPECT_NE(error.find("newer"), std::string::npos) << error;
}

// The engine name is both the parameter SetUp reads and the suffix of the test's name. GoogleTest
// requires such suffixes to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Engines, GamesBackendTest, ::testing::ValuesIn(testing::GamesEngines()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace pursuit::games
