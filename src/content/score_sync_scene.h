#pragma once
// The score sync screen: the player's leaderboard times come down beside the local
// highscores, with the sign-in buttons and the way back to the game.
namespace pursuit {
class World;
namespace content {

inline constexpr const char* kScoreSyncScene = "scoresync";
void BuildScoreSyncScene(World& world);

}  // namespace content
}  // namespace pursuit
