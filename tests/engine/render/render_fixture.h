#pragma once
// A small world with the render system on the null backend and an orthographic
// camera looking straight down from 10 units up (+x right, +z up the screen),
// 1280x720 pixels, orthographic size 10: x spans about -17.8..17.8 and z -10..10.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/box_mesh_builder.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"

namespace pursuit::testing {

class RenderFixture : public ::testing::Test {
 protected:
  RenderFixture() : render(world.AddSystem<RenderSystem>(world)) {
    GameObject& cam = world.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform.SetPosition({0.f, 10.f, 0.f});
    cam.transform.SetEulerAngles({90.f, 0.f, 0.f});
    camera = &cam.AddComponent<Camera>();
    camera->orthographicSize = 10.f;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 100.f;
  }

  MeshRenderer& AddBox(const char* name, Vec3 position, MeshPtr mesh = nullptr,
                       MaterialPtr material = nullptr) {
    GameObject& go = world.CreateObject(name);
    go.transform.SetPosition(position);
    return go.AddComponent<MeshRenderer>(mesh ? mesh : box, material ? material : red);
  }

  void Frame() { world.Frame(1.0 / 60.0); }

  World world;
  RenderSystem& render;
  Camera* camera = nullptr;
  MeshPtr box = MakeBoxMesh();
  MaterialPtr red = MakeMaterial(kRed);
};

}  // namespace pursuit::testing
