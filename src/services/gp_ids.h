#pragma once
// The games service's identifiers the game reports to: one leaderboard per stage (in
// stage order) and the achievements. They are the service account's configuration;
// the embedded backend and pursuit-server know the same ones (games_catalogue.cpp).
#include <array>
#include <string_view>

namespace pursuit::gp {

inline constexpr std::array<std::string_view, 8> kLeaderboards = {
    "leaderboard_mall",   "leaderboard_winter",         "leaderboard_woods",
    "leaderboard_desert", "leaderboard_car_shop",       "leaderboard_ruins",
    "leaderboard_future", "leaderboard_survival_rounds"};

// Run time tiers, reported at game over (the highest one reached).
inline constexpr const char* achievement_30_seconds = "achievement_30_seconds";
inline constexpr const char* achievement_one_minute = "achievement_one_minute";
inline constexpr const char* achievement_90_seconds = "achievement_90_seconds";
inline constexpr const char* achievement_two_minutes = "achievement_two_minutes";
inline constexpr const char* achievement_150_seconds = "achievement_150_seconds";
inline constexpr const char* achievement_three_minutes = "achievement_three_minutes";
// Other game-over records.
inline constexpr const char* achievement_hang_out_at_the_mall = "achievement_hang_out_at_the_mall";
inline constexpr const char* achievement_1000_meters = "achievement_1000_meters";
inline constexpr const char* achievement_destruction_derby = "achievement_destruction_derby";
// Unlock counts and the rat racer's record.
inline constexpr const char* achievement_5_cars_unlocked = "achievement_5_cars_unlocked";
inline constexpr const char* achievement_10_cars_unlocked = "achievement_10_cars_unlocked";
inline constexpr const char* achievement_20_cars_unlocked = "achievement_20_cars_unlocked";
inline constexpr const char* achievement_rat_racer = "achievement_rat_racer";
// Found in the world.
inline constexpr const char* achievement_secret_location_found =
    "achievement_secret_location_found";
inline constexpr const char* achievement_found_a_trophy = "achievement_found_a_trophy";
inline constexpr const char* achievement_collector = "achievement_collector";
inline constexpr const char* achievement_master_collector = "achievement_master_collector";
inline constexpr const char* achievement_warp_master = "achievement_warp_master";
inline constexpr const char* achievement_thunderstruck = "achievement_thunderstruck";
inline constexpr const char* achievement_finders_keepers = "achievement_finders_keepers";
inline constexpr const char* achievement_bless_the_rains = "achievement_bless_the_rains";
inline constexpr const char* achievement_rally_loop = "achievement_rally_loop";

// The games counter's milestones, passed to the service under the names the highscore
// store gives them.
inline constexpr std::array<std::string_view, 5> kGamesMilestones = {
    "Games100", "Games500", "Games1000", "Games5000", "Games10000"};

}  // namespace pursuit::gp
