#pragma once
// The start-up scenes, the quit prompt and the one-frame loading scene.
namespace pursuit {
class World;
namespace content {

// The scene the program opens with.
inline constexpr const char* kFirstScene = "boot";

void RegisterBootScenes(World& world);

// A scene that creates the managers and starts a run at once on `stage` with
// `car`; load it instead of kFirstScene. With `toMenus` it opens the game's
// title with them selected instead of starting a run.
inline constexpr const char* kQuickStartScene = "quickStart";
void RegisterQuickStart(World& world, int stage, int car, bool toMenus = false);

}  // namespace content
}  // namespace pursuit
