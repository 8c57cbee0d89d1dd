// Score reports and leaderboard pages.
#include <algorithm>

#include "services/backend/backend_guard.h"
#include "services/backend/limits.h"
#include "services/backend/validation.h"

namespace pursuit::games {
namespace {

// A changed count of 0 tells ReportScore that the run was claimed before. The two zeros hold the
// place of the outcome until the finishing update.
const Statement kClaimRun{
    "INSERT INTO score_reports (player_id, run_id, leaderboard_id, score, new_best, best, "
    "reported_ms) VALUES ($1, $2, $3, $4, 0, 0, $5) ON CONFLICT DO NOTHING"};
// Fetches the score to compare a repeat with, and the outcome to answer it with.
const Statement kEarlierReport{
    "SELECT leaderboard_id, score, new_best, best FROM score_reports "
    "WHERE player_id = $1 AND run_id = $2"};
const Statement kFinishReport{
    "UPDATE score_reports SET new_best = $3, best = $4 WHERE player_id = $1 AND run_id = $2"};
// Keeps the best; an equal score keeps the time it was first reached.
const Statement kRaiseBest{
    "INSERT INTO scores (leaderboard_id, player_id, score, reached_ms) VALUES ($1, $2, $3, $4) "
    "ON CONFLICT (leaderboard_id, player_id) DO UPDATE SET score = excluded.score, "
    "reached_ms = excluded.reached_ms WHERE excluded.score > scores.score"};
const Statement kBest{"SELECT score FROM scores WHERE leaderboard_id = $1 AND player_id = $2"};

// The scope and ordering pieces every page statement is made of. Better than (score
// $2, reached $3, player $4) in the one total order all servers share.
constexpr const char* kBetter =
    " AND (s.score > $2 OR (s.score = $2 AND (s.reached_ms < $3 OR "
    "(s.reached_ms = $3 AND s.player_id < $4))))";
// The mirror image of the condition above, with the same parameters. Both are strict, so the entry
// itself falls in neither half.
constexpr const char* kWorse =
    " AND (s.score < $2 OR (s.score = $2 AND (s.reached_ms > $3 OR "
    "(s.reached_ms = $3 AND s.player_id > $4))))";
// Must follow the same order as the two conditions, or ranks and pages would disagree.
constexpr const char* kBestFirst = " ORDER BY s.score DESC, s.reached_ms ASC, s.player_id ASC";
// The exact reverse, so that a LIMIT on the better entries keeps those nearest to the player
// instead of the top of the board.
constexpr const char* kBestLast = " ORDER BY s.score ASC, s.reached_ms DESC, s.player_id DESC";
// Ends inside a WHERE clause so that pieces starting with AND can be appended. Entry reads these
// columns by position.
constexpr const char* kEntryColumns =
    "SELECT s.player_id, p.name, s.score, s.reached_ms FROM scores s "
    "JOIN players p ON p.player_id = s.player_id WHERE s.leaderboard_id = $1";

// Friends-only: the player and those it added, through parameter $n.
std::string FriendsOnly(int n) {
  // The numbered parameter appears twice in the text but is bound once.
  const std::string p = "$" + std::to_string(n);
  return " AND (s.player_id = " + p +
         " OR s.player_id IN (SELECT f.friend_id FROM friends f WHERE f.player_id = " + p + "))";
}

struct PageStatements {
  Statement count, countBetter, top, above, below;
};

// The number given to scope is the first one free after the statement's own parameters: the count
// uses $1, so the player is $2, and the better count uses $1 to $4, so it is $5. With appends the
// player last to match.
PageStatements MakePage(bool friends) {
  auto scope = [&](int n) { return friends ? FriendsOnly(n) : std::string(); };
  const std::string count = "SELECT COUNT(*) FROM scores s WHERE s.leaderboard_id = $1";
  return PageStatements{
      {count + scope(2)},
      {count + kBetter + scope(5)},
      {std::string(kEntryColumns) + scope(4) + kBestFirst + " LIMIT $2 OFFSET $3"},
      {std::string(kEntryColumns) + kBetter + scope(6) + kBestLast + " LIMIT $5"},
      {std::string(kEntryColumns) + kWorse + scope(6) + kBestFirst + " LIMIT $5"},
  };
}

const PageStatements kGlobal = MakePage(false);
const PageStatements kFriends = MakePage(true);
// Selects the columns in the order Entry expects.
const Statement kMine{
    "SELECT s.player_id, p.name, s.score, s.reached_ms FROM scores s "
    "JOIN players p ON p.player_id = s.player_id "
    "WHERE s.leaderboard_id = $1 AND s.player_id = $2"};

// The row holds no rank, so the caller works it out and passes it in.
LeaderboardEntry Entry(const DbRow& row, int64_t rank) {
  return LeaderboardEntry{rank, row.Text(0), row.Text(1), row.Int(2), row.Int(3)};
}

// Parameters of a statement that takes the scope's player after `fixed`.
std::vector<DbValue> With(std::vector<DbValue> fixed, bool friends, const std::string& player) {
  // The global statements have no parameter for the player, so one is added for the friends scope
  // only.
  if (friends) fixed.push_back(player);
  return fixed;
}

}  // namespace

// Claims the run, raises the best score, then stores the outcome with the claim, all within one
// Write. A repeat of the same report gets that stored outcome back.
Result<ScoreReportResult> GamesBackend::ReportScore(const std::string& playerId,
                                                    const ScoreReport& in) {
  using R = Result<ScoreReportResult>;
  if (!catalogue_.HasLeaderboard(in.leaderboardId))
    return Bad<ScoreReportResult>("unknown leaderboard id");
  if (in.score < 0 || in.score > limits::kMaxScoreMs) {
    return Bad<ScoreReportResult>("score must be a survival time of 0 to 86400000 ms");
  }
  if (!IsValidRunId(in.runId)) {
    return Bad<ScoreReportResult>("runId must be 8 to 64 letters, digits, '-' or '_'");
  }
  return Guard<ScoreReportResult>([&] {
    const int64_t now = clock_();
    return db_.Write([&](DbConnection& c) {
      // Claiming the run id first means a report raced by its own retry waits for the
      // first one and then finds it, instead of both raising the best.
      if (c.Run(kClaimRun, {playerId, in.runId, in.leaderboardId, in.score, now}).changed == 0) {
        const DbResult earlier = c.Run(kEarlierReport, {playerId, in.runId});
        if (earlier.rows.empty()) return R::Fail(ErrorCode::Internal, "lost a score report");
        const DbRow& row = earlier.rows[0];
        // A repeat must match in both leaderboard and score; reusing a run id for anything else is
        // a conflict.
        if (row.Text(0) != in.leaderboardId || row.Int(1) != in.score) {
          return R::Fail(ErrorCode::Conflict, "this runId was already reported with another score");
        }
        // Answers as the first report was answered, even if the player's best has risen since.
        return R::Ok(ScoreReportResult{row.Int(2) != 0, row.Int(3)});
      }
      // The row changes for a first score or a higher one. With a best of 5000, reporting 5000
      // changes nothing and gives false, while 6000 gives true.
      const bool raised =
          c.Run(kRaiseBest, {in.leaderboardId, playerId, in.score, now}).changed > 0;
      // The row exists by now, either just inserted or already there, so the first row can be
      // taken.
      const int64_t best = c.Run(kBest, {in.leaderboardId, playerId}).rows.at(0).Int(0);
      // Skipping this would leave the placeholder zeros in place, and a retry would be told its
      // best is 0.
      c.Run(kFinishReport, {playerId, in.runId, int64_t{raised}, best});
      return R::Ok(ScoreReportResult{raised, best});
    });
  });
}

Result<LeaderboardPage> GamesBackend::Leaderboard(const LeaderboardQuery& q,
                                                  const std::string& playerId) {
  using R = Result<LeaderboardPage>;
  if (!catalogue_.HasLeaderboard(q.leaderboardId))
    return Bad<LeaderboardPage>("unknown leaderboard id");
  if (q.limit < 1 || q.limit > limits::kMaxPageSize) {
    return Bad<LeaderboardPage>("limit must be 1 to 100");
  }
  if (q.offset < 0 || q.offset > limits::kMaxPageOffset) {
    return Bad<LeaderboardPage>("offset must be 0 to 100000");
  }
  const bool friends = q.scope == UserScope::FriendsOnly;
  // An empty player id means nobody is signed in, which is enough only for the global top page.
  if (playerId.empty() && (friends || q.kind != PageKind::Top)) {
    return R::Fail(ErrorCode::Unauthorized, "sign in to read your own or your friends' entries");
  }
  const PageStatements& st = friends ? kFriends : kGlobal;
  return Guard<LeaderboardPage>([&] {
    return db_.Read([&](DbConnection& c) {
      LeaderboardPage page;
      page.leaderboardId = q.leaderboardId;
      page.scope = q.scope;
      page.total = c.Run(st.count, With({q.leaderboardId}, friends, playerId)).rows.at(0).Int(0);

      // Filled for a signed-in player on any kind of page, the top page included. With no score on
      // this board the entry stays unset.
      if (!playerId.empty()) {
        const DbResult mine = c.Run(kMine, {q.leaderboardId, playerId});
        if (!mine.rows.empty()) {
          const DbRow& m = mine.rows[0];
          // The rank is the number of better entries plus one, so four better entries give rank 5.
          // In the friends scope only friends are counted, so the rank is among them.
          const int64_t better =
              c.Run(st.countBetter,
                    With({q.leaderboardId, m.Int(2), m.Int(3), playerId}, friends, playerId))
                  .rows.at(0)
                  .Int(0);
          page.me = Entry(m, better + 1);
        }
      }

      if (q.kind == PageKind::AroundMe && page.me) {
        const LeaderboardEntry& me = *page.me;
        // The limit applies to each side separately, so a limit of 2 gives up to five entries with
        // the player's own.
        const std::vector<DbValue> at{q.leaderboardId, me.score, me.reachedAtMs, playerId,
                                      int64_t{q.limit}};
        const DbResult above = c.Run(st.above, With(at, friends, playerId));
        const DbResult below = c.Run(st.below, With(at, friends, playerId));
        // `above` comes nearest first; the page is shown best first.
        for (size_t i = above.rows.size(); i-- > 0;) {
          // For rank 5 with two rows above, index 1 is pushed first as rank 3 and index 0 next as
          // rank 4.
          page.entries.push_back(Entry(above.rows[i], me.rank - 1 - static_cast<int64_t>(i)));
        }
        page.entries.push_back(me);
        for (size_t i = 0; i < below.rows.size(); ++i) {
          page.entries.push_back(Entry(below.rows[i], me.rank + 1 + static_cast<int64_t>(i)));
        }
      } else if (q.kind != PageKind::Me) {
        // Also reached by an around-me request from a player without a score, who is shown the
        // board from its first entry; the offset counts for top pages only.
        const int offset = q.kind == PageKind::Top ? q.offset : 0;
        const DbResult top = c.Run(
            st.top, With({q.leaderboardId, int64_t{q.limit}, int64_t{offset}}, friends, playerId));
        // In a total order the number of entries before one is the number better than it.
        for (size_t i = 0; i < top.rows.size(); ++i) {
          // With an offset of 20, the first row gets rank 21.
          page.entries.push_back(Entry(top.rows[i], offset + 1 + static_cast<int64_t>(i)));
        }
      }
      return R::Ok(std::move(page));
    });
  });
}

}  // namespace pursuit::games
