/*
 * Answers each games operation from a backend over a local database, on the caller's thread. The
 * constructor opens the database and signs the player in; every later operation goes through Do(),
 * which runs it at once and queues the callback for Poll(). A failed start leaves the player id
 * empty, and that makes Do() answer Unavailable.
 */
#include "services/client/embedded_games_service.h"

#include "services/backend/tokens.h"

namespace pursuit::games {

// Each step needs the one before it, and a failure leaves its reason in error_ instead of throwing
// it. The backend is built on *db_, so db_ has to outlive it; the member order in the class sees
// to that, since members are destroyed in reverse.
EmbeddedGamesService::EmbeddedGamesService(const std::string& databaseFile,
                                           const std::string& playerName,
                                           GamesBackend::Clock clock) {
  if (!InitTokens()) {
    error_ = "no random source for identifiers";
    return;
  }
  db_ = Database::Open(databaseFile, &error_);
  if (!db_) return;
  backend_ = std::make_unique<GamesBackend>(*db_, GamesCatalogue::Default(), std::move(clock));
  Result<PlayerInfo> local = backend_->SignInLocal(playerName);
  if (local.ok()) {
    player_ = local.value;
  } else {
    error_ = local.message;
  }
}

EmbeddedGamesService::~EmbeddedGamesService() = default;

// The operation finishes before this returns, which is why the callers' lambdas may capture their
// parameters by reference. Without a callback the operation still runs and only its result is
// dropped.
template <class T, class F>
void EmbeddedGamesService::Do(Callback<T> done, F&& op) {
  Result<T> r = !backend_ || player_.playerId.empty() ? Result<T>::Fail(ErrorCode::Unavailable,
                                                                        "the local games database "
                                                                        "cannot be used: " +
                                                                            error_)
                                                      : op(*backend_);
  if (done) queue_.Push([done = std::move(done), r = std::move(r)] { done(r); });
}

// Nothing is left to do here but report the player the constructor signed in.
void EmbeddedGamesService::SignIn(Callback<PlayerInfo> done) {
  Do<PlayerInfo>(std::move(done), [&](GamesBackend&) { return Result<PlayerInfo>::Ok(player_); });
}

void EmbeddedGamesService::ReportScore(ScoreReport report, Callback<ScoreReportResult> done) {
  // Filled in before the backend sees the report, so an empty run id is never stored.
  if (report.runId.empty()) report.runId = NewRunId();
  Do<ScoreReportResult>(std::move(done),
                        [&](GamesBackend& b) { return b.ReportScore(player_.playerId, report); });
}

void EmbeddedGamesService::LoadLeaderboard(LeaderboardQuery query, Callback<LeaderboardPage> done) {
  Do<LeaderboardPage>(std::move(done),
                      [&](GamesBackend& b) { return b.Leaderboard(query, player_.playerId); });
}

void EmbeddedGamesService::ReportAchievementProgress(std::string id, double percent,
                                                     Callback<AchievementState> done) {
  Do<AchievementState>(std::move(done), [&](GamesBackend& b) {
    return b.ReportAchievement(player_.playerId, id, percent);
  });
}

void EmbeddedGamesService::LoadAchievements(Callback<std::vector<AchievementState>> done) {
  Do<std::vector<AchievementState>>(
      std::move(done), [&](GamesBackend& b) { return b.Achievements(player_.playerId); });
}

void EmbeddedGamesService::ListSlots(Callback<std::vector<SlotMetadata>> done) {
  Do<std::vector<SlotMetadata>>(std::move(done),
                                [&](GamesBackend& b) { return b.Slots(player_.playerId); });
}

void EmbeddedGamesService::ReadSlot(std::string name, Callback<SlotData> done) {
  Do<SlotData>(std::move(done),
               [&](GamesBackend& b) { return b.ReadSlot(player_.playerId, name); });
}

void EmbeddedGamesService::CommitSlot(SlotCommit commit, Callback<SlotData> done) {
  Do<SlotData>(std::move(done),
               [&](GamesBackend& b) { return b.CommitSlot(player_.playerId, commit); });
}

void EmbeddedGamesService::DeleteSlot(std::string name, int64_t replacesRevision,
                                      Callback<SlotData> done) {
  Do<SlotData>(std::move(done), [&](GamesBackend& b) {
    return b.DeleteSlot(player_.playerId, name, replacesRevision);
  });
}

}  // namespace pursuit::games
