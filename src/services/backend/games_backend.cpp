/*
 * Signs players in, turns session tokens back into player ids, and keeps names and friend lists in
 * the database. Both kinds of sign-in go through FindOrMakePlayer; a device sign-in then stores
 * the hash of a fresh token, which Authenticate later looks up to name the player. The operations
 * on players and friends take that id as given and do not check a token themselves. Database work
 * runs inside Guard, through db_.Read or db_.Write, and times come from clock_, so expiry follows
 * whatever clock the constructor was given.
 */
#include "services/backend/games_backend.h"

#include <chrono>

#include "services/backend/backend_guard.h"
#include "services/backend/limits.h"
#include "services/backend/tokens.h"
#include "services/backend/validation.h"

namespace pursuit::games {
namespace {

// The embedded backend's player signs in by being the game itself; this device id is
// not one a client can send (it is too short) and its secret hash matches no secret.
constexpr const char* kLocalDevice = "local";
constexpr const char* kNoSecret = "-";

const Statement kPlayerByDevice{
    "SELECT player_id, secret_hash, name FROM players WHERE device_id = $1"};
const Statement kPlayerById{"SELECT player_id, name FROM players WHERE player_id = $1"};
// DO NOTHING turns a clash on a unique key into a changed count of 0 instead of an error, which is
// what lets FindOrMakePlayer try again.
const Statement kInsertPlayer{
    "INSERT INTO players (player_id, device_id, secret_hash, name, created_ms) "
    "VALUES ($1, $2, $3, $4, $5) ON CONFLICT DO NOTHING"};
// Arguments follow the parameter numbers, not the order in the text: the player id first, then the
// name.
const Statement kRenamePlayer{"UPDATE players SET name = $2 WHERE player_id = $1"};
const Statement kDropExpiredSessions{
    "DELETE FROM sessions WHERE player_id = $1 AND expires_ms <= $2"};
const Statement kInsertSession{
    "INSERT INTO sessions (token_hash, player_id, expires_ms) VALUES ($1, $2, $3)"};
const Statement kSession{"SELECT player_id, expires_ms FROM sessions WHERE token_hash = $1"};
const Statement kDeleteSession{"DELETE FROM sessions WHERE token_hash = $1"};
const Statement kFriends{
    "SELECT p.player_id, p.name FROM friends f JOIN players p ON p.player_id = f.friend_id "
    "WHERE f.player_id = $1 ORDER BY p.player_id"};
const Statement kCountFriends{"SELECT COUNT(*) FROM friends WHERE player_id = $1"};
const Statement kAddFriend{
    "INSERT INTO friends (player_id, friend_id, added_ms) VALUES ($1, $2, $3) "
    "ON CONFLICT DO NOTHING"};
const Statement kRemoveFriend{"DELETE FROM friends WHERE player_id = $1 AND friend_id = $2"};

// Builds a name from the first four characters of the id: 3fa9... gives "PLAYER 3FA9". The cast to
// unsigned char is needed because toupper is undefined for negative values.
std::string DefaultName(const std::string& playerId) {
  std::string tag = playerId.substr(0, 4);
  for (char& c : tag) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return "PLAYER " + tag;
}

// Finds the device's player or makes one; `secretHash` empty skips the secret check.
Result<PlayerInfo> FindOrMakePlayer(DbConnection& c, const std::string& deviceId,
                                    const std::string& secretHash, const std::string& name,
                                    int64_t now) {
  // Each pass looks the device up and then tries to insert it. If another server inserted the same
  // device first, the next pass finds that row and still applies the secret check; if the id was
  // taken, the next pass draws a new one. Four failed passes end in Internal.
  for (int attempt = 0; attempt < 4; ++attempt) {
    DbResult found = c.Run(kPlayerByDevice, {deviceId});
    if (!found.rows.empty()) {
      const DbRow& row = found.rows[0];
      if (!secretHash.empty() && !SameHash(row.Text(1), secretHash)) {
        return Result<PlayerInfo>::Fail(ErrorCode::Unauthorized,
                                        "this device id is signed up with another secret");
      }
      PlayerInfo player{row.Text(0), row.Text(2)};
      // Runs only after the secret check, so a wrong secret cannot rename the player. An empty
      // name keeps the stored one.
      if (!name.empty() && name != player.name) {
        c.Run(kRenamePlayer, {player.playerId, name});
        player.name = name;
      }
      return Result<PlayerInfo>::Ok(player);
    }
    const std::string id = NewPlayerId();
    const std::string hash = secretHash.empty() ? std::string(kNoSecret) : secretHash;
    const std::string shown = name.empty() ? DefaultName(id) : name;
    // No row: another server made this device's player a moment ago, or (rarely)
    // the random id is taken; looking again tells which.
    if (c.Run(kInsertPlayer, {id, deviceId, hash, shown, now}).changed == 1) {
      return Result<PlayerInfo>::Ok(PlayerInfo{id, shown});
    }
  }
  return Result<PlayerInfo>::Fail(ErrorCode::Internal, "could not make a player id");
}

}  // namespace

// Wall-clock time, not a steady clock, because expiry times are stored and must still mean the
// same after a restart or on another server.
int64_t GamesBackend::SystemClockMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The database is held by reference and must outlive the backend; the catalogue and the clock are
// owned.
GamesBackend::GamesBackend(Database& db, GamesCatalogue catalogue, Clock clock)
    : db_(db), catalogue_(std::move(catalogue)), clock_(std::move(clock)) {}

Result<Session> GamesBackend::SignInDevice(const DeviceSignIn& in) {
  if (!IsValidDeviceId(in.deviceId)) {
    return Bad<Session>("deviceId must be 16 to 128 letters, digits, '-' or '_'");
  }
  if (!IsValidSecret(in.secret)) {
    return Bad<Session>("secret must be 32 to 128 letters, digits, '-' or '_'");
  }
  // An empty name is allowed here: a new player then gets DefaultName and a known one keeps its
  // name.
  if (!in.name.empty() && !IsValidPlayerName(in.name)) {
    return Bad<Session>("name must be 1 to 32 printable characters");
  }
  return Guard<Session>([&] {
    const int64_t now = clock_();
    const std::string token = NewSessionToken();
    return db_.Write([&](DbConnection& c) {
      Result<PlayerInfo> player =
          FindOrMakePlayer(c, in.deviceId, HashSecret(in.secret), in.name, now);
      if (!player.ok()) return Result<Session>::From(player);
      c.Run(kDropExpiredSessions, {player.value.playerId, now});
      const int64_t expires = now + limits::kSessionMs;
      // Only the hash is stored, so the token can be handed out just this once. Authenticate and
      // SignOut must hash with the same function to find the row.
      c.Run(kInsertSession, {HashSecret(token), player.value.playerId, expires});
      return Result<Session>::Ok(Session{token, expires, player.value});
    });
  });
}

// Passes an empty secret hash, which skips the secret check, and creates no session: the caller
// gets the player directly, not a token.
Result<PlayerInfo> GamesBackend::SignInLocal(std::string_view name) {
  if (!name.empty() && !IsValidPlayerName(name)) {
    return Bad<PlayerInfo>("name must be 1 to 32 printable characters");
  }
  return Guard<PlayerInfo>([&] {
    return db_.Write([&](DbConnection& c) {
      return FindOrMakePlayer(c, kLocalDevice, "", std::string(name), clock_());
    });
  });
}

Result<std::string> GamesBackend::Authenticate(std::string_view token) {
  if (token.empty()) return Result<std::string>::Fail(ErrorCode::Unauthorized, "sign in first");
  // 256 bits at 6 bits a character need 43 characters (42 would hold 252), so any other length is
  // refused without a database read.
  if (!IsToken(token, 43, 43)) {
    return Result<std::string>::Fail(ErrorCode::Unauthorized, "invalid token");
  }
  return Guard<std::string>([&] {
    const DbResult r =
        db_.Read([&](DbConnection& c) { return c.Run(kSession, {HashSecret(token)}); });
    if (r.rows.empty()) return Result<std::string>::Fail(ErrorCode::Unauthorized, "invalid token");
    // A session is already over at its expiry time: one that expires at 1000 is refused at 1000.
    // kDropExpiredSessions uses the same boundary.
    if (r.rows[0].Int(1) <= clock_()) {
      return Result<std::string>::Fail(ErrorCode::Unauthorized, "token expired; sign in again");
    }
    return Result<std::string>::Ok(r.rows[0].Text(0));
  });
}

// An unknown or already deleted token removes no row and still answers Ok, so signing out twice is
// harmless.
Result<Empty> GamesBackend::SignOut(std::string_view token) {
  return Guard<Empty>([&] {
    db_.Write([&](DbConnection& c) { c.Run(kDeleteSession, {HashSecret(token)}); });
    return Result<Empty>::Ok({});
  });
}

Result<PlayerInfo> GamesBackend::Player(const std::string& playerId) {
  return Guard<PlayerInfo>([&] {
    const DbResult r = db_.Read([&](DbConnection& c) { return c.Run(kPlayerById, {playerId}); });
    if (r.rows.empty()) return Result<PlayerInfo>::Fail(ErrorCode::NotFound, "no such player");
    return Result<PlayerInfo>::Ok(PlayerInfo{r.rows[0].Text(0), r.rows[0].Text(1)});
  });
}

Result<PlayerInfo> GamesBackend::Rename(const std::string& playerId, std::string_view name) {
  if (!IsValidPlayerName(name)) {
    return Bad<PlayerInfo>("name must be 1 to 32 printable characters");
  }
  return Guard<PlayerInfo>([&] {
    // The changed count doubles as the existence check, so no separate lookup is needed.
    const int64_t changed = db_.Write([&](DbConnection& c) {
      return c.Run(kRenamePlayer, {playerId, std::string(name)}).changed;
    });
    if (changed == 0) return Result<PlayerInfo>::Fail(ErrorCode::NotFound, "no such player");
    return Result<PlayerInfo>::Ok(PlayerInfo{playerId, std::string(name)});
  });
}

Result<FriendList> GamesBackend::Friends(const std::string& playerId) {
  return Guard<FriendList>([&] {
    const DbResult r = db_.Read([&](DbConnection& c) { return c.Run(kFriends, {playerId}); });
    FriendList list;
    for (const DbRow& row : r.rows) list.friends.push_back({row.Text(0), row.Text(1)});
    return Result<FriendList>::Ok(std::move(list));
  });
}

Result<Empty> GamesBackend::AddFriend(const std::string& playerId, std::string_view friendId) {
  if (!IsValidPlayerId(friendId)) return Bad<Empty>("a player id is 16 lowercase hex digits");
  if (friendId == playerId) return Bad<Empty>("a player cannot be its own friend");
  return Guard<Empty>([&] {
    return db_.Write([&](DbConnection& c) {
      if (c.Run(kPlayerById, {std::string(friendId)}).rows.empty()) {
        return Result<Empty>::Fail(ErrorCode::NotFound, "no such player");
      }
      // COUNT(*) gives one row even for a player without friends, so rows[0] exists. The test is
      // >= because the insert comes after it: with a limit of 3, a count of 2 lets the third
      // friend in.
      if (c.Run(kCountFriends, {playerId}).rows[0].Int(0) >= limits::kMaxFriends) {
        return Result<Empty>::Fail(ErrorCode::Forbidden, "the friend list is full");
      }
      // Adding the same friend again keeps the first row and its added_ms, and still answers Ok.
      c.Run(kAddFriend, {playerId, std::string(friendId), clock_()});
      return Result<Empty>::Ok({});
    });
  });
}

Result<Empty> GamesBackend::RemoveFriend(const std::string& playerId, std::string_view friendId) {
  if (!IsValidPlayerId(friendId)) return Bad<Empty>("a player id is 16 lowercase hex digits");
  return Guard<Empty>([&] {
    // Deletes only this player's own entry; a row in which the friend lists this player stays.
    db_.Write([&](DbConnection& c) { c.Run(kRemoveFriend, {playerId, std::string(friendId)}); });
    return Result<Empty>::Ok({});
  });
}

}  // namespace pursuit::games
