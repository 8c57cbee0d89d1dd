#include "content/player_cars.h"

#include <string>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/box_mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "progress/zq_data.h"
#include "vehicles/car_ctrl.h"

namespace pursuit::content {
namespace {

// Keeps the templates for the application's lifetime.
class PlayerCarCache : public Cloneable<PlayerCarCache> {
 public:
  std::vector<ObjectRef> cars;
};

// A 32x32 paint texture in the layout the car menu repaints: main colour in
// x 0..7, y 24..31 (and row 0, where the car's own colour is read back), second
// colour in x 0..7, y 16..23, trim in x 24..31, y 8..15.
TexturePtr PaintTexture(Color main, Color second) {
  auto tex = std::make_shared<Texture>(32, 32, Color{0.15f, 0.15f, 0.17f, 1.f});
  tex->name = "CarPaint";
  tex->filterMode = FilterMode::Point;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 8; ++x) {
      if (y >= 24 || y == 0) tex->SetPixel(x, y, main);
      if (y >= 16 && y < 24) tex->SetPixel(x, y, second);
    }
  }
  for (int y = 8; y < 16; ++y) {
    for (int x = 24; x < 32; ++x) tex->SetPixel(x, y, {0.52f, 0.5f, 0.45f, 1.f});
  }
  return tex;
}

Vec4 Texel(int x, int y) {
  const float u = (static_cast<float>(x) + 0.5f) / 32.f;
  const float v = (static_cast<float>(y) + 0.5f) / 32.f;
  return {u, v, u, v};
}

// A plain box car until the catalogue's own models take over.
GameObject& PlaceholderModel(World& world, int index) {
  static const MeshPtr mesh = [] {
    BoxMeshBuilder b;
    auto add = [&b](Vec3 c, Vec3 s, Vec4 uv) {
      BoxPart p;
      p.center = c;
      p.size = s;
      p.uvRect = uv;
      b.AddBox(p);
    };
    add({0, 0.55f, 0}, {1.8f, 0.6f, 3.8f}, Texel(2, 28));          // body: main
    add({0, 1.1f, -0.3f}, {1.5f, 0.5f, 1.8f}, Texel(2, 20));       // cabin: second
    add({0, 1.1f, 0.62f}, {1.4f, 0.42f, 0.1f}, Texel(12, 4));      // windscreen
    for (float x : {-0.85f, 0.85f}) {
      for (float z : {-1.2f, 1.2f}) add({x, 0.35f, z}, {0.3f, 0.7f, 0.7f}, Texel(12, 4));
    }
    add({0, 0.6f, 1.92f}, {1.6f, 0.2f, 0.06f}, Texel(28, 12));     // bumper: trim
    return b.Build("PlaceholderCar");
  }();
  const float hue = static_cast<float>(index % 12) / 12.f;
  const Color main{0.5f + 0.5f * std::cos(6.283f * hue), 0.5f + 0.5f * std::cos(6.283f * (hue - 0.33f)),
                   0.5f + 0.5f * std::cos(6.283f * (hue - 0.67f)), 1.f};
  auto mat = MakeMaterial(kWhite);
  mat->name = "CarMat";
  mat->mainTexture = PaintTexture(main, main * 0.7f + Color{0.3f, 0.3f, 0.3f, 0.3f});
  GameObject& model = world.CreateTemplate("CarModel" + std::to_string(index));
  model.AddComponent<MeshRenderer>(mesh, mat);
  return model;
}

}  // namespace

GameObject& MakePlayerCarTemplate(World& world, const std::string& name, const GameObject& model) {
  GameObject& car = world.CreateTemplate(name);
  car.tag = "Player";
  car.SetLayer(kPlayerLayer);
  auto& rb = car.AddComponent<Rigidbody>();
  rb.mass = 1.f;
  rb.angularDrag = 0.05f;
  // Velocity-driven: contacts must not tip it over.
  rb.constraints = RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
  auto& box = car.AddComponent<BoxCollider>();
  box.center = {0.f, 0.75f, 0.f};
  box.size = {1.8f, 1.3f, 3.8f};
  auto& ctrl = car.AddComponent<CarCtrl>();
  ctrl.rb = &rb;
  // The body node is the car's first child: the paint is read from its renderer.
  GameObject* body = world.Instantiate(model, &car);
  body->name = "Body";
  body->SetLayerRecursively(kPlayerLayer);
  ctrl.carBody = body;
  return car;
}

const std::vector<ObjectRef>& PlayerCarTemplates(World& world) {
  GameObject* holder = world.Find("PlayerCarTemplates", true);
  if (PlayerCarCache* cache = holder ? holder->GetComponent<PlayerCarCache>() : nullptr) {
    return cache->cars;
  }
  GameObject& root = world.CreateObject("PlayerCarTemplates");
  root.DontDestroyOnLoad();
  auto& cache = root.AddComponent<PlayerCarCache>();
  for (int i = 0; i < ZQData::kCarCount; ++i) {
    GameObject& model = PlaceholderModel(world, i);
    cache.cars.emplace_back(
        &MakePlayerCarTemplate(world, "PlayerCar_" + std::string(ZQData::carNames[static_cast<size_t>(i)]), model));
  }
  return cache.cars;
}

}  // namespace pursuit::content
