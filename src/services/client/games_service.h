#pragma once
// The games service as the game sees it: sign-in, leaderboards, achievements and the
// saved-game slots, behind one interface with two backends:
//   EmbeddedGamesService  in-process, a SQLite file in the game's data directory; works
//                         offline and the local player is always signed in (default)
//   HttpGamesService      a pursuit-server over HTTPS (or plain HTTP on loopback)
// Every operation answers through its callback, and callbacks run only inside Poll(),
// which the game calls once per frame on its main thread: no callback ever runs on
// another thread or in the middle of the caller's own code.
#include <functional>
#include <string>
#include <vector>

#include "services/backend/games_types.h"

namespace pursuit::games {

template <class T>
using Callback = std::function<void(const Result<T>&)>;

class GamesService {
 public:
  virtual ~GamesService() = default;

  // Signs the local player in (the embedded backend: at once). Answers the player.
  virtual void SignIn(Callback<PlayerInfo> done) = 0;
  virtual bool IsSignedIn() const = 0;
  // The signed-in player; empty before sign-in.
  virtual PlayerInfo LocalPlayer() const = 0;

  // `report.runId` empty: a fresh one is made. Reporting the same run id again (a retry
  // after a lost answer) is answered as the first time and stored once.
  virtual void ReportScore(ScoreReport report, Callback<ScoreReportResult> done) = 0;
  virtual void LoadLeaderboard(LeaderboardQuery query, Callback<LeaderboardPage> done) = 0;

  virtual void ReportAchievementProgress(std::string id, double percent,
                                         Callback<AchievementState> done) = 0;
  virtual void LoadAchievements(Callback<std::vector<AchievementState>> done) = 0;

  virtual void ListSlots(Callback<std::vector<SlotMetadata>> done) = 0;
  virtual void ReadSlot(std::string name, Callback<SlotData> done) = 0;
  // A stale `replacesRevision` answers Conflict with the slot as it stands in the value.
  virtual void CommitSlot(SlotCommit commit, Callback<SlotData> done) = 0;
  virtual void DeleteSlot(std::string name, int64_t replacesRevision, Callback<SlotData> done) = 0;

  // Runs the callbacks of every operation that has finished, in the order they finished.
  virtual void Poll() = 0;
};

// A fresh random run id for a score report.
std::string NewRunId();

}  // namespace pursuit::games
