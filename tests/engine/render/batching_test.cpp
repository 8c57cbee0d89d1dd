// What the render system hands the backend: one instanced batch per mesh and
// material, transparent things back to front, shadows and post effects only
// where the quality level allows them.
#include <gtest/gtest.h>

#include <set>

#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/post_effect.h"
#include "render_fixture.h"

namespace pursuit {
namespace {

// Gives the tests their suite name; world, render, camera, box, red, AddBox and Frame come from
// the shared fixture.
class BatchingTest : public testing::RenderFixture {};

TEST_F(BatchingTest, RenderersOfTwoMeshesAndTwoMaterialsMakeFourBatches) {
  MeshPtr other = MakeBoxMesh({2.f, 1.f, 1.f});
  MaterialPtr blue = MakeMaterial(kBlue);
  const MeshPtr meshes[2] = {box, other};
  const MaterialPtr mats[2] = {red, blue};
  int expected[2][2] = {};
  for (int i = 0; i < 30; ++i) {
    // Mixes the pairs so that neighbours in creation order seldom belong together and batching has
    // to gather them. Each mesh ends up with 8 renderers of the first material and 7 of the
    // second; i = 7, for example, gives mesh 1 and material (3 + 1) % 2 = 0.
    const int mesh = i % 2, mat = (i / 2 + i / 7) % 2;
    ++expected[mesh][mat];
    AddBox("box",
           {static_cast<float>(i % 6) * 2.f - 6.f, 0.f, static_cast<float>(i / 6) * 2.f - 5.f},
           meshes[mesh], mats[mat]);
  }
  Frame();
  const RenderFrame& f = render.frame();
  ASSERT_EQ(f.passes.size(), 1u);
  ASSERT_EQ(f.passes[0].opaqueCount, 4u);
  std::set<std::pair<const Mesh*, const Material*>> keys;
  uint32_t next = 0;
  for (const MeshBatch& b : f.batches) {
    keys.insert({b.mesh, b.material});
    // The order of the batches is not part of the contract, so the expected count is looked up
    // from the pointers.
    const int mesh = b.mesh == box.get() ? 0 : 1, mat = b.material == red.get() ? 0 : 1;
    EXPECT_EQ(b.instanceCount, static_cast<uint32_t>(expected[mesh][mat]));
    EXPECT_EQ(b.firstInstance, next);  // instances are packed batch after batch
    next += b.instanceCount;
  }
  // Four batches with four distinct pairs means that no pair was split over two batches.
  EXPECT_EQ(keys.size(), 4u);
  EXPECT_EQ(f.instances.size(), 30u);
  EXPECT_EQ(render.stats().meshBatches, 4);
  // A box has six faces of two triangles each.
  EXPECT_EQ(render.stats().triangles, 30 * 12);
}

TEST_F(BatchingTest, AnInstanceMatrixIsItsObjectsPose) {
  MeshRenderer& r = AddBox("box", {3.f, 1.f, -2.f});
  r.transform().SetEulerAngles({0.f, 90.f, 0.f});
  Frame();
  ASSERT_EQ(render.frame().instances.size(), 1u);
  const Mat4& m = render.frame().instances[0];
  // With w = 1 the translation applies: (0, 0, 1) turns to (1, 0, 0), and adding (3, 1, -2) gives
  // (4, 1, -2).
  const Vec3 p = Vec3(m * Vec4(0.f, 0.f, 1.f, 1.f));                // the box's local forward tip
  EXPECT_NEAR(glm::distance(p, Vec3(4.f, 1.f, -2.f)), 0.f, 1e-5f);  // +z turned to +x
}

TEST_F(BatchingTest, AskingForARenderersOwnMaterialSplitsOnlyThatRenderer) {
  MeshRenderer& a = AddBox("a", {0.f, 0.f, 0.f});
  AddBox("b", {2.f, 0.f, 0.f});
  AddBox("c", {4.f, 0.f, 0.f});
  // Asking through material() swaps the renderer's shared material for a copy of its own, so the
  // green reaches neither b nor c.
  a.material().color = kGreen;
  EXPECT_EQ(red->color, kRed);  // the shared one is untouched
  Frame();
  // b and c still share red and form one batch; a is alone in the other.
  EXPECT_EQ(render.frame().batches.size(), 2u);
  // Asking again gives the same copy, not a third material.
  EXPECT_EQ(&a.material(), a.sharedMaterial.get());
  // A copy of the object shares the copy until it asks for its own.
  GameObject* copy = world.Instantiate(a.gameObject());
  auto* cr = copy->GetComponent<MeshRenderer>();
  EXPECT_EQ(cr->sharedMaterial, a.sharedMaterial);
  // The copied object now splits off in turn. Without that, the blue would also show on a, whose
  // material it shared until here.
  cr->material().color = kBlue;
  EXPECT_EQ(a.sharedMaterial->color, kGreen);
}

TEST_F(BatchingTest, SwappingTheMaterialAtRunTimeMovesTheRendererToAnotherBatch) {
  MaterialPtr ghost = MakeMaterial({1.f, 1.f, 1.f, 0.5f}, BlendMode::Transparent);
  MeshRenderer& a = AddBox("a", {0.f, 0.f, 0.f});
  Frame();
  EXPECT_EQ(render.frame().passes[0].opaqueCount, 1u);
  a.SetMaterial(ghost);
  Frame();
  EXPECT_EQ(render.frame().passes[0].opaqueCount, 0u);
  ASSERT_EQ(render.frame().transparent.size(), 1u);
  // For a mesh, the index of a transparent entry points into batches.
  EXPECT_EQ(render.frame().batches[render.frame().transparent[0].index].material, ghost.get());
}

TEST_F(BatchingTest, TransparentThingsAreDrawnFarthestFirst) {
  MaterialPtr glass = MakeMaterial({1.f, 1.f, 1.f, 0.5f}, BlendMode::Transparent);
  // The camera looks down from y = 10: lower means farther.
  AddBox("mid", {0.f, 2.f, 0.f}, nullptr, glass);
  // The boxes are created out of depth order, so creation order alone would fail the check below.
  AddBox("far", {1.f, -3.f, 0.f}, nullptr, glass);
  AddBox("near", {-1.f, 6.f, 0.f}, nullptr, glass);
  GameObject& lineObj = world.CreateObject("line");
  auto& line = lineObj.AddComponent<LineRenderer>();
  line.SetPositions({{-2.f, 4.f, 0.f}, {2.f, 4.f, 0.f}});
  Frame();
  const RenderFrame& f = render.frame();
  ASSERT_EQ(f.transparent.size(), 4u);
  for (size_t i = 1; i < f.transparent.size(); ++i) {
    EXPECT_GE(f.transparent[i - 1].depth, f.transparent[i].depth);
  }
  // Depth is the distance along the view: 10 - (-3) = 13. The others are mid at 8, the line at 6
  // and near at 4, which puts the line at index 2.
  EXPECT_NEAR(f.transparent[0].depth, 13.f, 1e-4f);
  EXPECT_EQ(f.transparent[2].kind, TransparentKind::Dynamic);  // the line at y = 4
  // For a dynamic entry the index points into dynamicRanges instead. One line segment is a quad:
  // two triangles, six indices.
  EXPECT_EQ(f.dynamicRanges[f.transparent[2].index].indexCount, 6u);
}

TEST_F(BatchingTest, ShadowsAndPostEffectsFollowTheQualityLevel) {
  AddBox("car", {0.f, 0.5f, 0.f});
  // The ground is flat and casts nothing; a box sunk into the ground neither.
  GameObject& ground = world.CreateObject("ground");
  ground.AddComponent<MeshRenderer>(MakeQuadMesh({30.f, 30.f}), MakeMaterial(kGreen));
  AddBox("sunk", {3.f, -2.f, 0.f});
  auto profile = std::make_shared<PostProfile>();
  profile->vignette.enabled = true;
  profile->bloom.enabled = true;
  auto& post = camera->gameObject().AddComponent<PostEffect>();
  post.profile = profile;

  struct Case {
    int level;
    bool postOn;
    size_t blobs;
    bool post, bloom;
  };
  // Level 2 has everything, level 1 loses bloom, and level 0 loses the shadows and all post
  // effects. The last case switches off the component at level 2: the effects go, but the car's
  // shadow stays.
  for (const Case& c : {Case{2, true, 1, true, true}, Case{1, true, 1, true, false},
                        Case{0, true, 0, false, false}, Case{2, false, 1, false, false}}) {
    render.SetQualityLevel(c.level);
    post.SetEnabled(c.postOn);
    Frame();
    const RenderFrame& f = render.frame();
    EXPECT_EQ(f.shadows.size(), c.blobs) << "level " << c.level;
    EXPECT_EQ(f.post.enabled, c.post) << "level " << c.level;
    EXPECT_EQ(f.post.bloom.enabled, c.bloom) << "level " << c.level;
  }
  // A level past the end is clamped to the highest one.
  render.SetQualityLevel(99);
  EXPECT_EQ(render.qualityLevel(), render.qualityLevelCount() - 1);
}

TEST_F(BatchingTest, AShadowBlobCoversTheFootprintAndFadesWithHeight) {
  MeshRenderer& r = AddBox("car", {2.f, 0.5f, 1.f}, MakeBoxMesh({2.f, 1.f, 4.f}));
  r.transform().SetEulerAngles({0.f, 90.f, 0.f});
  GameObject& lightObj = world.CreateObject("sun");
  lightObj.AddComponent<Light>().shadowStrength = 0.5f;
  Frame();
  ASSERT_EQ(render.frame().shadows.size(), 1u);
  // Copied out, because the second Frame below builds the shadow list anew.
  const ShadowBlob blob = render.frame().shadows[0];
  EXPECT_NEAR(blob.center.x, 2.f, 1e-5f);
  // The blob lies on the ground plane, so its y holds world z.
  EXPECT_NEAR(blob.center.y, 1.f, 1e-5f);
  // Turned a quarter: the long side (local z, half 2) now runs along world x.
  EXPECT_NEAR(std::abs(blob.axisB.x), 2.f, 1e-5f);
  EXPECT_NEAR(std::abs(blob.axisA.y), 1.f, 1e-5f);
  // The box is 1 high and centred at 0.5, so it touches the ground and keeps the light's full
  // shadow strength.
  EXPECT_NEAR(blob.alpha, 0.5f, 0.01f);
  r.transform().SetPosition({2.f, 4.5f, 1.f});
  Frame();
  ASSERT_EQ(render.frame().shadows.size(), 1u);
  // Raised by 4 units, the shadow must have lost more than 40 percent: below 0.5 * 0.6 = 0.3.
  EXPECT_LT(render.frame().shadows[0].alpha, 0.5f * 0.6f);
}

TEST_F(BatchingTest, CamerasDrawInDepthOrderEachWithTheirOwnView) {
  AddBox("a", {0.f, 0.f, 0.f});
  GameObject& overlay = world.CreateObject("overlay cam");
  // A hundred units away from the main camera, so that neither camera sees the other's boxes.
  overlay.transform.SetPosition({100.f, 10.f, 0.f});
  overlay.transform.SetEulerAngles({90.f, 0.f, 0.f});
  auto& second = overlay.AddComponent<Camera>();
  // The lower depth draws first, which makes this camera passes[0] although it was created later.
  second.depth = -1.f;
  second.clearFlags = CameraClear::DepthOnly;
  AddBox("b", {100.f, 0.f, 0.f});
  AddBox("c", {101.f, 0.f, 0.f});
  Frame();
  const RenderFrame& f = render.frame();
  ASSERT_EQ(f.passes.size(), 2u);
  EXPECT_EQ(f.passes[0].clear, CameraClear::DepthOnly);
  // b and c share mesh and material and become one batch of two. a has the same pair but is seen
  // by the other camera, so it gets a batch in that pass.
  EXPECT_EQ(f.batches[f.passes[0].firstOpaque].instanceCount, 2u);
  EXPECT_EQ(f.batches[f.passes[1].firstOpaque].instanceCount, 1u);
  EXPECT_EQ(Camera::main(), camera);  // tagged, though it draws last
}

TEST_F(BatchingTest, TheUiListIsAskedForEveryFrame) {
  UiDrawList ui;
  ui.vertices.resize(4);
  ui.indices = {0, 1, 2, 0, 2, 3};
  ui.batches.push_back({0, 0, 6});
  int asked = 0;
  // The provider returns a pointer and the frame keeps that pointer, as the address check below
  // shows. The list must therefore outlive the frame that uses it.
  render.SetUiProvider([&] {
    ++asked;
    return &ui;
  });
  Frame();
  Frame();
  // One call for each of the two frames: the list is neither cached nor asked for twice.
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(render.frame().ui, &ui);
  EXPECT_EQ(render.stats().uiDraws, 1);
}

}  // namespace
}  // namespace pursuit
