#pragma once
// Registers every scene of the game with a world, by the names the boot chain
// and the game flow load.
namespace pursuit {
class World;
namespace game {

void RegisterScenes(World& world);
// The scene a fresh start of the program opens.
inline constexpr const char* kFirstScene = "boot";

}  // namespace game
}  // namespace pursuit
