// A mesh renderer keeps its world matrix and box between frames; every way the
// pose or the mesh can change must still reach them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "render_fixture.h"

namespace pursuit {
namespace {

// Hangs a box renderer on a child object, changes the pose or the mesh in different ways, and
// compares what the renderer reports with the truth. ReportedCenter asks the renderer, which may
// answer from what it kept, while TrueCenter works the same point out afresh from the child's
// transform and the mesh. A kept value that missed a change shows up as a gap between the two.
class WorldPoseTest : public testing::RenderFixture {
 protected:
  WorldPoseTest() {
    parent = &world.CreateObject("parent");
    other = &world.CreateObject("other");
    other->transform.SetPosition({5.f, 0.f, 0.f});
    child = &world.CreateObject("child", parent);
    child->transform.SetLocalPosition({1.f, 0.f, 0.f});
    renderer = &child->AddComponent<MeshRenderer>(box, red);
  }
  // The box's centre as the renderer reports it, and as it must be.
  Vec3 ReportedCenter() const {
    Bounds b;
    EXPECT_TRUE(renderer->WorldBounds(b));
    return b.center();
  }
  Vec3 TrueCenter() const {
    return child->transform.TransformPoint(renderer->mesh->bounds().center());
  }

  GameObject* parent = nullptr;
  GameObject* other = nullptr;
  GameObject* child = nullptr;
  MeshRenderer* renderer = nullptr;
};

// The objects come as arguments because a test body cannot reach the fixture's protected members
// through a plain WorldPoseTest reference.
struct PoseChange {
  std::string name;
  std::function<void(WorldPoseTest&, GameObject& parent, GameObject& other, GameObject& child,
                      MeshRenderer& r)>
      change;
};

TEST_F(WorldPoseTest, EveryChangeOfPoseOrMeshReachesTheBox) {
  // The changes pile up on one scene, so their order matters: the child's offset from its parent
  // set by the first case is what lets the later parent rotation and scale move the box.
  const PoseChange changes[] = {
      {"own position", [](auto&, auto&, auto&, GameObject& c, auto&) {
         c.transform.SetLocalPosition({2.f, 0.f, 3.f});
       }},
      {"parent position", [](auto&, GameObject& p, auto&, auto&, auto&) {
         p.transform.SetPosition({-4.f, 0.f, 1.f});
       }},
      {"parent rotation", [](auto&, GameObject& p, auto&, auto&, auto&) {
         p.transform.SetEulerAngles({0.f, 90.f, 0.f});
       }},
      {"parent scale", [](auto&, GameObject& p, auto&, auto&, auto&) {
         p.transform.SetLocalScale({3.f, 1.f, 3.f});
       }},
      {"new parent", [](auto&, auto&, GameObject& o, GameObject& c, auto&) {
         c.SetParent(&o, false);
       }},
      {"mesh rewritten", [](auto&, auto&, auto&, auto&, MeshRenderer& r) {
         // Works on a copy, since the fixture's box mesh is shared. The next case then edits this
         // copy in place, where the mesh pointer stays the same and only its contents differ.
         auto mesh = std::make_shared<Mesh>(*r.mesh);
         for (Vec3& p : mesh->positions) p += Vec3{0.f, 0.f, 7.f};
         mesh->Apply();
         r.mesh = mesh;
       }},
      {"same mesh applied again", [](auto&, auto&, auto&, auto&, MeshRenderer& r) {
         for (Vec3& p : r.mesh->positions) p += Vec3{0.f, 0.f, -2.f};
         r.mesh->Apply();
       }},
  };
  for (const PoseChange& c : changes) {
    SCOPED_TRACE(c.name);
    // Drawing and reading first gives the renderer a pose to keep. No frame runs after the change,
    // so the new pose must show up on the very next read.
    Frame();
    const Vec3 before = ReportedCenter();
    c.change(*this, *parent, *other, *child, *renderer);
    EXPECT_NE(ReportedCenter(), before);
    EXPECT_NEAR(glm::distance(ReportedCenter(), TrueCenter()), 0.f, 1e-4f);
    // Column 3 of the matrix is its translation. It is compared with the child's position, not the
    // box centre, because the two part once the mesh is shifted by 7 in z.
    EXPECT_NEAR(glm::distance(Vec3(renderer->worldMatrix()[3]), child->transform.position()), 0.f,
                1e-4f);
  }
}

TEST_F(WorldPoseTest, ACopyWorksOutItsOwnPose) {
  box = std::make_shared<Mesh>(*box);  // the test below rewrites nothing shared
  Frame();
  (void)ReportedCenter();
  // The child sits at x = 1 under its parent, so the copy's box belongs at (1, 0, 9). A box
  // carried over from the source would still report z = 0.
  GameObject* copy = world.Instantiate(*parent, {0.f, 0.f, 9.f}, kQuatIdentity);
  ASSERT_NE(copy, nullptr);
  const MeshRenderer* copied = copy->GetComponentInChildren<MeshRenderer>();
  ASSERT_NE(copied, nullptr);
  Bounds b;
  ASSERT_TRUE(copied->WorldBounds(b));
  EXPECT_NEAR(b.center().z, 9.f, 1e-4f);
  EXPECT_NEAR(b.center().x, 1.f, 1e-4f);
}

}  // namespace
}  // namespace pursuit
