#pragma once
// The games service's rules over its storage, one implementation for both front doors:
// pursuit-server answers HTTP requests with it, and the game's embedded backend calls
// it in-process. Every operation checks its input first and refuses bad input with a
// clear error before anything is written; every write is one transaction.
//
// Rules that hold on every server over the same database:
//  - a leaderboard keeps each player's best; entries are ordered by score (higher is
//    better), then by who reached it first, then by player id, and a rank is 1 + the
//    number of strictly better entries in the scope asked for;
//  - a score report carries a run id: the same run reported again is answered as the
//    first time and stored once;
//  - achievement progress only rises; the time an achievement completed is kept;
//  - a slot write names the revision it replaces; a stale one is a conflict answered
//    with the slot as it stands. Revisions only grow, also across a delete, and the
//    last few stay readable.
// Players are identified by the caller (a verified session token or the embedded
// local player); no operation writes another player's data.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/backend/games_catalogue.h"
#include "services/backend/games_types.h"
#include "services/storage/database.h"

namespace pursuit::games {

class GamesBackend {
 public:
  using Clock = std::function<int64_t()>;  // milliseconds since 1970
  using ErrorSink = std::function<void(std::string_view)>;

  static int64_t SystemClockMs();

  explicit GamesBackend(Database& db, GamesCatalogue catalogue = GamesCatalogue::Default(),
                        Clock clock = SystemClockMs);

  // Storage faults are answered as Unavailable without their detail; the detail (which
  // may name tables) goes here, for the server's log.
  void SetErrorSink(ErrorSink sink) { errorSink_ = std::move(sink); }

  const GamesCatalogue& catalogue() const { return catalogue_; }
  Database& database() { return db_; }

  // Device sign-in: a new device id makes a new player; a known one must bring its
  // secret. Answers a new session token.
  Result<Session> SignInDevice(const DeviceSignIn& request);
  // The embedded backend's one local player, made on first use.
  Result<PlayerInfo> SignInLocal(std::string_view name);
  // The player a session token belongs to.
  Result<std::string> Authenticate(std::string_view token);
  Result<Empty> SignOut(std::string_view token);

  Result<PlayerInfo> Player(const std::string& playerId);
  Result<PlayerInfo> Rename(const std::string& playerId, std::string_view name);

  Result<ScoreReportResult> ReportScore(const std::string& playerId, const ScoreReport& report);
  // `playerId` may be empty for a public top page; around-me, own-entry and
  // friends-only pages need a player. Around me without an entry answers the top page.
  Result<LeaderboardPage> Leaderboard(const LeaderboardQuery& query, const std::string& playerId);

  Result<AchievementState> ReportAchievement(const std::string& playerId, std::string_view id,
                                             double percent);
  // Every achievement of the catalogue, in its order, reported or not.
  Result<std::vector<AchievementState>> Achievements(const std::string& playerId);

  Result<std::vector<SlotMetadata>> Slots(const std::string& playerId);
  // The latest revision, or a kept earlier one. A slot never written answers revision 0
  // and no data.
  Result<SlotData> ReadSlot(const std::string& playerId, std::string_view name,
                            std::optional<int64_t> revision = std::nullopt);
  // Answers the written revision's metadata (no data), or Conflict with the current slot.
  Result<SlotData> CommitSlot(const std::string& playerId, const SlotCommit& commit);
  // A delete is a revision without data, so revisions keep growing.
  Result<SlotData> DeleteSlot(const std::string& playerId, std::string_view name,
                              int64_t replacesRevision);

  Result<FriendList> Friends(const std::string& playerId);
  Result<Empty> AddFriend(const std::string& playerId, std::string_view friendId);
  Result<Empty> RemoveFriend(const std::string& playerId, std::string_view friendId);

 private:
  template <class T, class F>
  Result<T> Guard(F&& body);
  Result<SlotData> WriteSlot(const std::string& playerId, std::string_view name,
                             int64_t replacesRevision, std::string_view description,
                             const std::optional<std::string>& data);

  Database& db_;
  GamesCatalogue catalogue_;
  Clock clock_;
  ErrorSink errorSink_;
};

}  // namespace pursuit::games
