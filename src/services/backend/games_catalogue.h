#pragma once
// The leaderboards and achievements a service accepts. Anything else is refused as an
// unknown id, so a typo in a client never creates a board nobody reads. The default
// is Pursuit's own list: one survival-time board per stage and the game's
// achievements, under the names the game reports them by; a server may be given
// another list (pursuit-server --catalogue FILE).
#include <string>
#include <string_view>
#include <vector>

namespace pursuit::games {

struct GamesCatalogue {
  std::vector<std::string> leaderboards;
  std::vector<std::string> achievements;

  static const GamesCatalogue& Default();

  bool HasLeaderboard(std::string_view id) const;
  bool HasAchievement(std::string_view id) const;
};

}  // namespace pursuit::games
