// Objects hear when their renderer comes into and goes out of the main camera's
// view: on moving, on being switched off, and not again while nothing changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render_fixture.h"

namespace pursuit {
namespace {

class Watcher : public Cloneable<Watcher> {
 public:
  std::vector<std::string>* log = nullptr;
  void OnBecameVisible() override { log->push_back(gameObject().name + " visible"); }
  void OnBecameInvisible() override { log->push_back(gameObject().name + " invisible"); }
};

class VisibilityTest : public testing::RenderFixture {
 protected:
  MeshRenderer& Watched(const char* name, Vec3 position) {
    MeshRenderer& r = AddBox(name, position);
    r.gameObject().AddComponent<Watcher>().log = &log;
    return r;
  }
  std::vector<std::string> Take() { return std::exchange(log, {}); }
  std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

TEST_F(VisibilityTest, MovingInAndOutOfViewTellsTheObjectOnce) {
  MeshRenderer& inView = Watched("a", {0.f, 0.f, 0.f});
  MeshRenderer& outside = Watched("b", {40.f, 0.f, 0.f});
  Frame();
  EXPECT_EQ(Take(), Lines{"a visible"});
  EXPECT_TRUE(inView.isVisible());
  EXPECT_FALSE(outside.isVisible());
  Frame();
  EXPECT_TRUE(Take().empty());

  outside.transform().SetPosition({10.f, 0.f, 5.f});
  inView.transform().SetPosition({0.f, 0.f, -30.f});
  Frame();
  EXPECT_EQ(Take(), (Lines{"a invisible", "b visible"}));

  // Moving the camera instead of the objects works the same way.
  camera->transform().SetPosition({0.f, 10.f, -30.f});
  Frame();
  EXPECT_EQ(Take(), (Lines{"a visible", "b invisible"}));
}

TEST_F(VisibilityTest, ABoxJustTouchingTheEdgeCountsAsSeen) {
  // Half width of the view is 10 * 16/9 = 17.78; a unit box at 18.2 pokes in.
  MeshRenderer& edge = Watched("edge", {18.2f, 0.f, 0.f});
  Frame();
  EXPECT_TRUE(edge.isVisible());
  edge.transform().SetPosition({18.4f, 0.f, 0.f});
  Frame();
  EXPECT_FALSE(edge.isVisible());
}

TEST_F(VisibilityTest, SwitchingOffASeenRendererOrItsObjectMakesItInvisible) {
  MeshRenderer& r = Watched("a", {0.f, 0.f, 0.f});
  GameObject& other = Watched("b", {2.f, 0.f, 0.f}).gameObject();
  Frame();
  EXPECT_EQ(Take(), (Lines{"a visible", "b visible"}));

  r.SetEnabled(false);
  other.SetActive(false);
  Frame();
  EXPECT_EQ(Take(), (Lines{"a invisible", "b invisible"}));
  EXPECT_FALSE(r.isVisible());
  EXPECT_EQ(render.frame().instances.size(), 0u);

  r.SetEnabled(true);
  other.SetActive(true);
  Frame();
  EXPECT_EQ(Take(), (Lines{"a visible", "b visible"}));
}

TEST_F(VisibilityTest, ADestroyedObjectHearsNothingAfterItIsGone) {
  MeshRenderer& r = Watched("a", {0.f, 0.f, 0.f});
  Frame();
  Take();
  world.Destroy(&r.gameObject());
  Frame();  // destroyed at the end of this frame
  Frame();
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(render.rendererCount(), 0u);
}

TEST_F(VisibilityTest, ARendererOnALayerTheCameraSkipsIsNotSeen) {
  MeshRenderer& r = Watched("a", {0.f, 0.f, 0.f});
  r.gameObject().SetLayer(5);
  camera->cullingMask = ~(1u << 5);
  Frame();
  EXPECT_TRUE(Take().empty());
  camera->cullingMask = ~0u;
  Frame();
  EXPECT_EQ(Take(), Lines{"a visible"});
}

// A handler that switches off another renderer in view must not leave it drawn.
class Hider : public Cloneable<Hider> {
 public:
  MeshRenderer* target = nullptr;
  void OnBecameVisible() override { target->SetEnabled(false); }
};

TEST_F(VisibilityTest, ARendererSwitchedOffByAHandlerIsLeftOutOfTheFrame) {
  MeshRenderer& victim = AddBox("victim", {3.f, 0.f, 0.f});
  MeshRenderer& trigger = AddBox("trigger", {0.f, 0.f, 0.f});
  Frame();  // both become visible
  trigger.gameObject().AddComponent<Hider>().target = &victim;
  trigger.SetEnabled(false);
  Frame();
  trigger.SetEnabled(true);
  Frame();  // the trigger's handler hides the victim before the frame is drawn
  ASSERT_EQ(render.frame().batches.size(), 1u);
  EXPECT_EQ(render.frame().batches[0].instanceCount, 1u);
}

TEST_F(VisibilityTest, RenderersMadeBeforeTheSystemAreFoundToo) {
  World other;
  GameObject& cam = other.CreateObject("cam");
  cam.transform.SetPosition({0.f, 10.f, 0.f});
  cam.transform.SetEulerAngles({90.f, 0.f, 0.f});
  cam.AddComponent<Camera>();
  GameObject& go = other.CreateObject("box");
  auto& r = go.AddComponent<MeshRenderer>(MakeBoxMesh(), MakeMaterial(kBlue));
  RenderSystem& late = other.AddSystem<RenderSystem>(other);
  EXPECT_EQ(late.rendererCount(), 1u);
  other.Frame(1.0 / 60.0);
  EXPECT_TRUE(r.isVisible());
  EXPECT_EQ(Camera::main(), cam.GetComponent<Camera>());
}

}  // namespace
}  // namespace pursuit
