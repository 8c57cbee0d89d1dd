#pragma once
// A look at the car models side by side: cars on pads in a grid under a
// top-down orthographic camera, as the game's camera sees them. Used to compare
// the models in one screenshot.
namespace pursuit {
class World;
namespace content {

inline constexpr const char* kCarShowroomScene = "carShowroom";

struct ShowroomLayout {
  int firstCar = 0;
  int carCount = 63;
  int columns = 11;
  float spacingX = 8.5f;
  float spacingZ = 10.f;
  // Half the view height; 0 fits the grid into a 16:9 view.
  float orthographicSize = 0.f;
  // Turn about the car's up axis, degrees (0: noses point up the screen).
  float yaw = 0.f;
};

// Builds the car templates it needs, copies one of each onto the grid, and adds
// the camera (tagged MainCamera), a light and the ground.
void BuildCarShowroom(World& world, const ShowroomLayout& layout = {});
void RegisterCarShowroom(World& world);

}  // namespace content
}  // namespace pursuit
