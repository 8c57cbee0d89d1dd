// A blast's debris is written into its mesh only while it can be seen: out of
// sight the pieces fly on unwritten, culled by the box they can reach in their
// life, and written again as soon as that box comes into view.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "world/effects/debris_boxes.h"

namespace pursuit {
namespace {

class DebrisSightTest : public ::testing::Test {
 protected:
  DebrisSightTest() {
    world.AddSystem<RenderSystem>(world);
    // Looking straight down at the origin: x spans about -17.8..17.8, z -10..10.
    camera = &world.CreateObject("Main Camera");
    camera->tag = "MainCamera";
    camera->transform.SetPosition({0.f, 10.f, 0.f});
    camera->transform.SetEulerAngles({90.f, 0.f, 0.f});
    auto& cam = camera->AddComponent<Camera>();
    cam.orthographicSize = 10.f;
    cam.farClipPlane = 100.f;
  }

  // A blast's debris at `x` on the ground, thrown as it is switched on.
  DebrisBoxes& Blast(float x) {
    GameObject& go = world.CreateObject("debris");
    go.transform.SetPosition({x, 0.f, 0.f});
    go.AddComponent<MeshRenderer>(nullptr, MakeMaterial(kRed));
    return go.AddComponent<DebrisBoxes>();
  }

  const Mesh& MeshOf(const DebrisBoxes& d) {
    return *d.gameObject().GetComponent<MeshRenderer>()->mesh;
  }

  // For each of `debris`, how many of the next `frames` frames wrote its mesh.
  std::vector<int> WritesOver(const std::vector<const DebrisBoxes*>& debris, int frames) {
    std::vector<int> writes(debris.size(), 0);
    for (int i = 0; i < frames; ++i) {
      std::vector<uint32_t> before;
      for (const DebrisBoxes* d : debris) before.push_back(MeshOf(*d).version());
      world.Frame(1.0 / 60.0);
      for (size_t k = 0; k < debris.size(); ++k)
        writes[k] += MeshOf(*debris[k]).version() != before[k];
    }
    return writes;
  }

  World world;
  GameObject* camera = nullptr;
};

TEST_F(DebrisSightTest, OnlyDebrisThatCanBeSeenIsWritten) {
  const DebrisBoxes& near = Blast(0.f);
  const DebrisBoxes& edge = Blast(30.f);  // centre off screen, reach inside it
  const DebrisBoxes& far = Blast(300.f);
  world.Frame(1.0 / 60.0);  // the first cull
  // Half a second of flight: the near and the edge ones every frame (the edge
  // one's pieces may fly into view), the far one never.
  EXPECT_EQ(WritesOver({&near, &edge, &far}, 30), (std::vector<int>{30, 30, 0}));
  EXPECT_GT(far.pieceCount(), 0) << "the pieces live on unseen";

  // The mesh is culled by the reach, which holds every piece wherever it goes.
  const Bounds& b = MeshOf(near).bounds();
  EXPECT_LT(b.min.x, -10.f);
  EXPECT_GT(b.max.x, 10.f);
  EXPECT_GT(b.max.y, 2.f);
}

TEST_F(DebrisSightTest, DebrisComingIntoViewIsWrittenAndEmptiedAtTheEnd) {
  const DebrisBoxes& far = Blast(300.f);
  EXPECT_EQ(WritesOver({&far}, 20), std::vector<int>{0});
  camera->transform.SetPosition({300.f, 10.f, 0.f});
  world.Frame(1.0 / 60.0);  // seen in this frame's cull
  EXPECT_EQ(WritesOver({&far}, 10), std::vector<int>{10});
  EXPECT_GT(MeshOf(far).vertexCount(), 0u);

  // Out of sight again when its life ends: the mesh is emptied all the same.
  camera->transform.SetPosition({0.f, 10.f, 0.f});
  for (int i = 0; i < 120; ++i) world.Frame(1.0 / 60.0);
  EXPECT_EQ(far.pieceCount(), 0);
  EXPECT_EQ(MeshOf(far).vertexCount(), 0u);
}

}  // namespace
}  // namespace pursuit
