// A pursuer is ended for being off screen only when it has really left the view:
// its body blinking off for a moment (a hit, a car just spawned) keeps it, while
// driving out of the camera's view ends it quietly.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/box_mesh_builder.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "vehicles/my_collision.h"
#include "world/destroy_invisible.h"

namespace pursuit {
namespace {

class OffScreenRemoval : public ::testing::Test {
 protected:
  OffScreenRemoval() {
    world.AddSystem<RenderSystem>(world);
    // Looking straight down at the origin: x spans about -17.8..17.8, z -10..10.
    GameObject& camera = world.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.transform.SetPosition({0.f, 10.f, 0.f});
    camera.transform.SetEulerAngles({90.f, 0.f, 0.f});
    auto& cam = camera.AddComponent<Camera>();
    cam.orthographicSize = 10.f;
    cam.farClipPlane = 100.f;
    // A pursuer's root with its damage, and the body whose sight counts.
    car = &world.CreateObject("Pursuer");
    damage = &car->AddComponent<MyCollision>();
    damage->countCrash = false;
    GameObject& body = world.CreateObject("Body", car);
    mesh = &body.AddComponent<MeshRenderer>(MakeBoxMesh(), MakeMaterial(kWhite));
    body.AddComponent<DestroyInvisible>().myCollision = damage;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(1.0 / 60.0);
  }

  World world;
  GameObject* car = nullptr;
  MyCollision* damage = nullptr;
  MeshRenderer* mesh = nullptr;
};

TEST_F(OffScreenRemoval, ABlinkKeepsTheCarAndDrivingOutOfViewEndsIt) {
  Frames(2);
  ASSERT_TRUE(mesh->isVisible());
  for (int blink = 0; blink < 6; ++blink) {  // hidden and shown every few frames
    mesh->SetEnabled(false);
    Frames(3);
    mesh->SetEnabled(true);
    Frames(2);
  }
  mesh->SetEnabled(false);  // a blink that ends off, then the next frames
  Frames(3);
  EXPECT_FALSE(damage->isDone) << "a blink is no loss of sight";
  mesh->SetEnabled(true);
  Frames(2);
  car->transform.SetPosition({60.f, 0.f, 0.f});
  Frames(3);
  EXPECT_TRUE(damage->isDone) << "out of view, gone";
}

}  // namespace
}  // namespace pursuit
