// Copying templates: the whole hierarchy, its components, and references inside
// the copy pointing at the copy.
#include <gtest/gtest.h>

#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace pursuit {
namespace {

// The target of the car's reference. The test sets a radius other than this default, so a copy
// that was merely constructed afresh would show.
class Wheel : public Cloneable<Wheel> {
 public:
  float radius = 0.3f;
};

// Holds two references into its own hierarchy and one out of it, and records in Awake what it
// could see at that moment.
class Car : public Cloneable<Car> {
 public:
  Ref<Wheel> frontWheel;
  ObjectRef body;
  ObjectRef outside;  // something not inside the template
  int awakeCount = 0;
  bool sawOwnWheelInAwake = false;
  void Awake() override {
    ++awakeCount;
    // FindChild searches under this car's own object. In a copy whose reference was not yet
    // re-pointed, frontWheel would still be the template's wheel and this would be false.
    sawOwnWheelInAwake = frontWheel && &frontWheel->gameObject() == gameObject().FindChild("wheel");
  }
  // Every reference member has to be handed over here; one left out would go on pointing into the
  // template. The outside one is passed as well, and comes back unchanged because its target was
  // not copied.
  void RemapRefs(RefRemap& remap) override {
    remap(frontWheel);
    remap(body);
    remap(outside);
  }
};

TEST(InstantiateTest, DeepCopyRepointsInnerReferences) {
  World world;
  GameObject& marker = world.CreateObject("marker");
  GameObject& tmpl = world.CreateTemplate("car");
  tmpl.tag = "Player";
  tmpl.SetLayer(9);
  GameObject& body = world.CreateObject("body", &tmpl);
  body.transform.SetLocalPosition({0, 0.5f, 0});
  GameObject& wheel = world.CreateObject("wheel", &tmpl);
  wheel.transform.SetLocalPosition({0.8f, 0, 1.2f});
  auto& w = wheel.AddComponent<Wheel>();
  w.radius = 0.42f;
  auto& car = tmpl.AddComponent<Car>();
  car.frontWheel = &w;
  car.body = &body;
  car.outside = &marker;

  GameObject* copy = world.Instantiate(tmpl, Vec3(10, 0, 0), QuatFromEuler({0, 90, 0}));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->tag, "Player");
  EXPECT_EQ(copy->layer(), 9);
  // The children must be there before the lines below follow FindChild without a check.
  ASSERT_EQ(copy->children().size(), 2u);
  auto* copiedCar = copy->GetComponent<Car>();
  ASSERT_NE(copiedCar, nullptr);
  EXPECT_EQ(copiedCar->awakeCount, 1);
  EXPECT_TRUE(copiedCar->sawOwnWheelInAwake) << "Awake runs after references are re-pointed";
  EXPECT_EQ(copiedCar->frontWheel.get(), copy->FindChild("wheel")->GetComponent<Wheel>());
  EXPECT_NE(copiedCar->frontWheel.get(), &w);
  EXPECT_FLOAT_EQ(copiedCar->frontWheel->radius, 0.42f);
  EXPECT_EQ(copiedCar->body.get(), copy->FindChild("body"));
  EXPECT_EQ(copiedCar->outside.get(), &marker) << "outside references are kept";
  // The child keeps its local pose under the turned, moved root.
  const Vec3 wheelPos = copy->FindChild("wheel")->transform.position();
  // A yaw of 90 degrees turns the local offset (0.8, 0, 1.2) into (1.2, 0, -0.8), and the root's x
  // of 10 is then added.
  EXPECT_NEAR(wheelPos.x, 10 + 1.2f, 1e-5f);
  EXPECT_NEAR(wheelPos.z, -0.8f, 1e-5f);
  // The template is untouched.
  EXPECT_EQ(car.frontWheel.get(), &w);
  // Awake ran on the copy but never on the template's own car.
  EXPECT_EQ(car.awakeCount, 0);
}

TEST(InstantiateTest, CopyOfALiveObjectAndOfAnInactiveChild) {
  World world;
  GameObject& live = world.CreateObject("live");
  GameObject& hidden = world.CreateObject("hidden", &live);
  hidden.SetActive(false);
  hidden.AddComponent<Wheel>();
  GameObject* copy = world.Instantiate(live);
  ASSERT_NE(copy, nullptr);
  GameObject* copiedHidden = copy->FindChild("hidden");
  ASSERT_NE(copiedHidden, nullptr);
  // The copy's own flag is checked apart from the inherited state, since its parent is active and
  // cannot be what hides it.
  EXPECT_FALSE(copiedHidden->activeSelf());
  EXPECT_FALSE(copiedHidden->activeInHierarchy());
}

TEST(InstantiateTest, ReferencesToDestroyedObjectsGoNullAndSlotsAreReused) {
  World world;
  GameObject& a = world.CreateObject("a");
  ObjectRef ref(&a);
  world.Destroy(&a);
  EXPECT_TRUE(ref) << "still there until the end of the frame";
  // Destruction is carried out within the frame, even one of zero length.
  world.Frame(0.0);
  EXPECT_FALSE(ref);
  GameObject& b = world.CreateObject("b");  // takes the freed slot
  // The slot index is the same for both objects, so the index alone cannot tell the reference that
  // its target is gone.
  EXPECT_EQ(b.id().index, ref.objectId().index);
  EXPECT_FALSE(ref) << "a new object in the old slot is not the old object";
}

TEST(InstantiateTest, HierarchyRefusesCycles) {
  World world;
  GameObject& a = world.CreateObject("a");
  GameObject& b = world.CreateObject("b", &a);
  // b already hangs under a, so this would close a loop. The call is refused without an error and
  // both links stay as they were.
  a.SetParent(&b);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(b.parent(), &a);
}

}  // namespace
}  // namespace pursuit
