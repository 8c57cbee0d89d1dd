#pragma once
// The score table screen: the table viewer with its title, eight columns and
// the buttons to page through the stages and go back to the game.
namespace pursuit {
class World;
namespace content {

inline constexpr const char* kTableScene = "table";
void BuildTableScene(World& world);

}  // namespace content
}  // namespace pursuit
