#pragma once
// The games service inside the game: the same backend pursuit-server runs, over a
// SQLite file in the game's data directory. No network and no account: the local
// player is signed in from the start, under the name it was given. Operations run at
// once on the caller's thread (one small SQLite transaction each) and their callbacks
// wait for Poll() like those of the HTTP client, so the game treats both alike.
#include <memory>
#include <string>

#include "services/backend/games_backend.h"
#include "services/client/callback_queue.h"
#include "services/client/games_service.h"

namespace pursuit::games {

class EmbeddedGamesService : public GamesService {
 public:
  static constexpr const char* kFileName = "games.db";

  // `databaseFile`: normally DataDirectory::File(kFileName). When the file cannot be
  // opened the service says so in error() and answers every operation Unavailable.
  EmbeddedGamesService(const std::string& databaseFile, const std::string& playerName,
                       GamesBackend::Clock clock = GamesBackend::SystemClockMs);
  ~EmbeddedGamesService() override;

  const std::string& error() const { return error_; }

  void SignIn(Callback<PlayerInfo> done) override;
  bool IsSignedIn() const override { return !player_.playerId.empty(); }
  PlayerInfo LocalPlayer() const override { return player_; }
  void ReportScore(ScoreReport report, Callback<ScoreReportResult> done) override;
  void LoadLeaderboard(LeaderboardQuery query, Callback<LeaderboardPage> done) override;
  void ReportAchievementProgress(std::string id, double percent,
                                 Callback<AchievementState> done) override;
  void LoadAchievements(Callback<std::vector<AchievementState>> done) override;
  void ListSlots(Callback<std::vector<SlotMetadata>> done) override;
  void ReadSlot(std::string name, Callback<SlotData> done) override;
  void CommitSlot(SlotCommit commit, Callback<SlotData> done) override;
  void DeleteSlot(std::string name, int64_t replacesRevision, Callback<SlotData> done) override;
  void Poll() override { queue_.RunAll(); }

 private:
  template <class T, class F>
  void Do(Callback<T> done, F&& op);

  std::unique_ptr<Database> db_;
  std::unique_ptr<GamesBackend> backend_;
  PlayerInfo player_;
  std::string error_;
  CallbackQueue queue_;
};

}  // namespace pursuit::games
