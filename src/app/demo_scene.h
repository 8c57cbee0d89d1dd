#pragma once
// The engine's show-case: a box-built car driving laps on a small lot with
// props, under the directional light with shadow blobs, smoke and sparks, a
// trail behind it, and an interface with colour-tagged text and a button.
// Opened with `pursuit --demo`; a look at the whole presentation layer at once.
namespace pursuit {
class World;
namespace app {

inline constexpr const char* kDemoScene = "demo";
void RegisterDemoScene(World& world);

}  // namespace app
}  // namespace pursuit
