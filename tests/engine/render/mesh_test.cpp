// Box-built meshes: the vertex layout the flat shading relies on, outward faces
// that wind the way the renderer culls, and meshes with bad arrays refused.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/box_mesh_builder.h"

namespace pursuit {
namespace {

TEST(BoxMeshBuilder, EachBoxHasSixFlatFacesOfFourVertices) {
  BoxMeshBuilder b;
  b.AddBox({0.f, 0.5f, 0.f}, {2.f, 1.f, 4.f}, kRed);
  BoxPart turned;
  turned.center = {0.f, 1.5f, -1.f};
  turned.size = {1.f, 1.f, 1.f};
  turned.rotation = QuatFromEuler({0.f, 45.f, 0.f});
  turned.color = kBlue;
  b.AddBox(turned);
  MeshPtr mesh = b.Build("car");
  ASSERT_TRUE(mesh->valid());
  EXPECT_EQ(mesh->vertexCount(), 48u);
  EXPECT_EQ(mesh->indices.size(), 72u);
  EXPECT_EQ(mesh->colors[0], kRed);
  EXPECT_EQ(mesh->colors[24], kBlue);

  for (size_t t = 0; t < mesh->indices.size(); t += 3) {
    const Vec3 a = mesh->positions[mesh->indices[t]];
    const Vec3 bb = mesh->positions[mesh->indices[t + 1]];
    const Vec3 c = mesh->positions[mesh->indices[t + 2]];
    const Vec3 n = mesh->normals[mesh->indices[t]];
    // Flat: all three corners share the face normal, which has unit length.
    EXPECT_EQ(n, mesh->normals[mesh->indices[t + 1]]);
    EXPECT_EQ(n, mesh->normals[mesh->indices[t + 2]]);
    EXPECT_NEAR(glm::length(n), 1.f, 1e-5f);
    // Front faces wind so that this cross points out along the normal.
    const Vec3 cross = glm::cross(bb - a, c - a);
    EXPECT_GT(glm::dot(cross, n), 0.f) << "triangle " << t / 3;
    // The normal points away from the box's centre.
    const Vec3 centre = t < 36 ? Vec3(0.f, 0.5f, 0.f) : turned.center;
    EXPECT_GT(glm::dot((a + bb + c) / 3.f - centre, n), 0.f);
  }
  // The first box spans its size exactly; bounds cover both.
  EXPECT_NEAR(mesh->bounds().min.x, -1.f, 1e-5f);
  EXPECT_NEAR(mesh->bounds().min.z, -2.f, 1e-5f);
  EXPECT_NEAR(mesh->bounds().max.y, 2.f, 1e-5f);
}

TEST(BoxMeshBuilder, APointUvRectPaintsTheWholeBoxFromOneTexel) {
  BoxPart part;
  part.uvRect = {0.25f, 0.75f, 0.25f, 0.75f};
  MeshPtr mesh = BoxMeshBuilder().AddBox(part).Build();
  for (const Vec2& uv : mesh->uvs) EXPECT_EQ(uv, Vec2(0.25f, 0.75f));
}

TEST(BoxMeshBuilder, AQuadFacesUp) {
  MeshPtr quad = MakeQuadMesh({4.f, 2.f});
  ASSERT_EQ(quad->vertexCount(), 4u);
  const Vec3 cross =
      glm::cross(quad->positions[quad->indices[1]] - quad->positions[quad->indices[0]],
                 quad->positions[quad->indices[2]] - quad->positions[quad->indices[0]]);
  EXPECT_GT(cross.y, 0.f);
  EXPECT_NEAR(quad->bounds().size().x, 4.f, 1e-6f);
  EXPECT_NEAR(quad->bounds().size().z, 2.f, 1e-6f);
}

TEST(Mesh, BadArraysAreRefusedAndDrawNothing) {
  log::SetSink([](std::string_view, std::string_view) {});
  struct Case {
    const char* what;
    size_t normals, colors, uvs;
    std::vector<uint32_t> indices;
  };
  const Case cases[] = {
      {"index past the vertices", 0, 0, 0, {0, 1, 4}},
      {"not whole triangles", 0, 0, 0, {0, 1}},
      {"short normals", 2, 0, 0, {0, 1, 2}},
      {"long colours", 0, 5, 0, {0, 1, 2}},
      {"short uvs", 0, 0, 3, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    Mesh m;
    m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}};
    m.normals.resize(c.normals);
    m.colors.resize(c.colors);
    m.uvs.resize(c.uvs);
    m.indices = c.indices;
    EXPECT_FALSE(m.Apply()) << c.what;
    EXPECT_FALSE(m.valid()) << c.what;
  }
  log::SetSink(nullptr);
}

TEST(Mesh, ARewrittenDynamicMeshGetsANewVersionAndBounds) {
  Mesh m;
  m.dynamic = true;
  m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  m.indices = {0, 2, 1};
  ASSERT_TRUE(m.Apply());
  const uint32_t v = m.version();
  m.positions = {{5, 0, 5}, {6, 0, 5}, {5, 0, 7}};
  ASSERT_TRUE(m.Apply());
  EXPECT_GT(m.version(), v);
  EXPECT_EQ(m.bounds().min, Vec3(5, 0, 5));
  EXPECT_EQ(m.bounds().max, Vec3(6, 0, 7));
  // Normals recomputed from the winding point up for a clockwise-from-above triangle.
  m.RecalculateNormals();
  EXPECT_NEAR(m.normals[0].y, 1.f, 1e-6f);
}

}  // namespace
}  // namespace pursuit
