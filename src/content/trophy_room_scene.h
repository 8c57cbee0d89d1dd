#pragma once
// The trophy room scene: the 50 kinds on a grid before the room's camera, the
// found count, the close-up texts and the way back to the game.
namespace pursuit {
class World;
}

namespace pursuit::content {

inline constexpr const char* kTrophyRoomScene = "trophies";

void BuildTrophyRoomScene(World& world);

}  // namespace pursuit::content
