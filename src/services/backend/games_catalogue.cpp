/*
 * Holds the built-in lists of leaderboard and achievement ids and answers whether an id is on a
 * catalogue's lists. The lookups search the object's own lists, so they work the same for a
 * catalogue filled with other ids.
 */
#include "services/backend/games_catalogue.h"

#include <algorithm>

namespace pursuit::games {

const GamesCatalogue& GamesCatalogue::Default() {
  // Built once, on the first call, and kept until the program ends, so the returned reference
  // stays valid. GamesBackend takes its catalogue by value and so works on a copy.
  static const GamesCatalogue kDefault{
      // In stage order: MALL, WINTER, WOODS, DESERT, CAR SHOP, RUINS, FUTURE, ROUNDS.
      {"leaderboard_mall", "leaderboard_winter", "leaderboard_woods", "leaderboard_desert",
       "leaderboard_car_shop", "leaderboard_ruins", "leaderboard_future",
       "leaderboard_survival_rounds"},
      {"achievement_30_seconds", "achievement_one_minute", "achievement_90_seconds",
       "achievement_two_minutes", "achievement_150_seconds", "achievement_three_minutes",
       "achievement_hang_out_at_the_mall", "achievement_1000_meters",
       "achievement_destruction_derby", "achievement_5_cars_unlocked",
       "achievement_10_cars_unlocked", "achievement_20_cars_unlocked", "achievement_rat_racer",
       "achievement_secret_location_found", "achievement_found_a_trophy", "achievement_collector",
       "achievement_master_collector", "achievement_warp_master", "achievement_thunderstruck",
       "achievement_finders_keepers", "achievement_bless_the_rains", "achievement_rally_loop",
       // The games counter's milestones keep the names the highscore store reports.
       "Games100", "Games500", "Games1000", "Games5000", "Games10000"}};
  return kDefault;
}

// Compares whole strings, case included: "Leaderboard_mall" is not found. An empty list accepts no
// id.
bool GamesCatalogue::HasLeaderboard(std::string_view id) const {
  return std::find(leaderboards.begin(), leaderboards.end(), id) != leaderboards.end();
}

bool GamesCatalogue::HasAchievement(std::string_view id) const {
  return std::find(achievements.begin(), achievements.end(), id) != achievements.end();
}

}  // namespace pursuit::games
