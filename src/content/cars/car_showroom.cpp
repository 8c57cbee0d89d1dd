/*
 * Sets up a scene that shows a range of car models in a centred grid. The layout is first clamped
 * to the models that exist, and the resulting columns and rows then size the ground, the pads and
 * the camera's view. One slot function places both pads and cars, so they stay matched.
 * Registering the scene stores a function that builds it with the default layout.
 */
#include "content/cars/car_showroom.h"

#include <algorithm>

#include "content/cars/car_model_builder.h"
#include "content/cars/car_model_data.h"
#include "engine/core/world.h"
#include "engine/render/box_mesh_builder.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"

namespace pursuit::content {

void BuildCarShowroom(World& world, const ShowroomLayout& layout) {
  // The first car is clamped before the count, because the count's upper limit depends on it; that
  // limit is then at least 1.
  const int first = std::clamp(layout.firstCar, 0, kCarModelCount - 1);
  const int count = std::clamp(layout.carCount, 1, kCarModelCount - first);
  const int columns = std::max(1, std::min(layout.columns, count));
  // Rounds up, so a part-filled last row counts: 63 cars in 11 columns give 6 rows.
  const int rows = (count + columns - 1) / columns;
  const float width = static_cast<float>(columns) * layout.spacingX;
  const float depth = static_cast<float>(rows) * layout.spacingZ;

  auto slot = [&](int i) {
    const int col = i % columns, row = i / columns;
    return Vec3{(static_cast<float>(col) - static_cast<float>(columns - 1) * 0.5f) * layout.spacingX,
                0.f,
                (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(row)) * layout.spacingZ};
  };

  // Asphalt with a lighter pad under every car.
  BoxMeshBuilder ground;
  ground.AddBox({0.f, -0.5f, 0.f}, {width + 40.f, 1.f, depth + 40.f}, {0.3f, 0.32f, 0.34f});
  for (int i = 0; i < count; ++i) {
    // The pad is centred 0.01 higher than the ground box, so its top shows above the asphalt.
    ground.AddBox(slot(i) + Vec3(0.f, -0.49f, 0.f),
                  {layout.spacingX * 0.9f, 1.f, layout.spacingZ * 0.9f}, {0.42f, 0.45f, 0.47f});
  }
  GameObject& floor = world.CreateObject("Ground");
  floor.AddComponent<MeshRenderer>(ground.Build("ShowroomGround"), MakeMaterial(kWhite))
      .castShadows = false;

  GameObject& cam = world.CreateObject("Main Camera");
  cam.tag = "MainCamera";
  cam.transform.SetPosition({0.f, 60.f, 0.f});
  cam.transform.SetEulerAngles({90.f, 0.f, 0.f});
  auto& camera = cam.AddComponent<Camera>();
  camera.orthographic = true;
  // Half the depth must fit the height and half the width the 16:9 width. A grid 93.5 wide and 60
  // deep needs 30 and about 26.3, so the size is 31 with the margin.
  camera.orthographicSize = layout.orthographicSize > 0.f
                                ? layout.orthographicSize
                                : std::max(depth * 0.5f, width * 0.5f / (16.f / 9.f)) + 1.f;
  camera.backgroundColor = {0.2f, 0.22f, 0.24f, 1.f};

  GameObject& sun = world.CreateObject("Sun");
  sun.transform.SetEulerAngles({55.f, 30.f, 0.f});
  sun.AddComponent<Light>();

  const Quat turn = glm::angleAxis(glm::radians(layout.yaw), kVecUp);
  for (int i = 0; i < count; ++i) {
    GameObject& model = BuildCarModel(world, first + i);
    world.Instantiate(model, slot(i), turn);
  }
}

void RegisterCarShowroom(World& world) {
  world.scenes().Register(kCarShowroomScene, [](World& w) { BuildCarShowroom(w); });
}

}  // namespace pursuit::content
