// Trigger enter / stay / exit: sequences, the combinations of bodies that report
// them, and sides that leave mid-contact.
#include "physics_fixture.h"

namespace pursuit::testing {
namespace {

// Each test places bodies by hand, runs Step() and reads `events`, where a line such as "zone
// trigger-enter car" names the object that heard the event, then the kind, then the other side.
// Only objects passed to Listen() write lines, so an object left out would make a count of 0 prove
// nothing.
class TriggerTest : public PhysicsTest {
 protected:
  // A floating body we can place exactly, and a trigger volume around x = 0.
  GameObject& Floater(const std::string& name, Vec3 pos) {
    GameObject& go = Box(name, pos);
    // These tests lay no ground, so with gravity on the body would fall out of the volume during
    // runs of many steps.
    go.GetComponent<Rigidbody>()->useGravity = false;
    Listen(go);
    return go;
  }
  // The box is 2 wide, so at the origin it spans -1 to 1. A unit Floater reaches 0.5 to each side
  // and so overlaps it while its centre is within 1.5 on every axis.
  GameObject& Zone(Vec3 pos = kVecZero) {
    GameObject& zone = StaticBox("zone", pos, Vec3(2.f), 0, true);
    Listen(zone);
    return zone;
  }
};

TEST_F(TriggerTest, EnterOnceThenStayThenExitOnBothSides) {
  Zone();
  GameObject& car = Floater("car", {10.f, 0.f, 0.f});
  Step();
  EXPECT_TRUE(events.empty());
  car.transform.SetPosition({0.f, 0.f, 0.f});
  Step();
  // Comparing the whole list, not just counts, also fixes the order, the trigger's side first, and
  // shows that the step of the enter sends no stay.
  EXPECT_EQ(events, (std::vector<std::string>{"zone trigger-enter car", "car trigger-enter zone"}));
  events.clear();
  Step(3);
  EXPECT_EQ(Count("zone trigger-stay car"), 3);
  EXPECT_EQ(Count("car trigger-stay zone"), 3);
  EXPECT_EQ(Count("zone trigger-enter car"), 0);
  events.clear();
  // A jump to x = 10 ends the overlap between two steps. The next step reports only the exits,
  // with no last stay before them.
  car.transform.SetPosition({10.f, 0.f, 0.f});
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"zone trigger-exit car", "car trigger-exit zone"}));
  events.clear();
  Step(2);
  EXPECT_TRUE(events.empty());
  // The trigger does not push.
  EXPECT_NEAR(car.transform.position().x, 10.f, 1e-5f);
}

TEST_F(TriggerTest, ATriggerDoesNotPushButAnotherBodyPassesThrough) {
  Zone();
  GameObject& car = Floater("car", {-5.f, 0.f, 0.f});
  Rigidbody& rb = *car.GetComponent<Rigidbody>();
  // The velocity is set again before each step so that the distance is a plain product: going from
  // -5 to 5 at 10 units per second takes 1 second, or 50 steps of 0.02. The end at x = 5 lies well
  // past 1.5, where the overlap ends, so the exit has been sent too. A push from the zone would
  // show as a shortfall.
  for (int i = 0; i < 50; ++i) {
    rb.SetVelocity({10.f, 0.f, 0.f});
    Step();
  }
  EXPECT_NEAR(car.transform.position().x, 5.f, 1e-3f);
  EXPECT_EQ(Count("zone trigger-enter car"), 1);
  EXPECT_EQ(Count("zone trigger-exit car"), 1);
}

struct ComboCase {
  const char* name;
  // Static means a collider with no Rigidbody at all. The same line declares the two fields:
  // `trigger` is the kind of the zone, `other` the kind of the thing that overlaps it.
  enum Side { Static, Kinematic, Dynamic } trigger, other;
  bool otherIsTrigger;
  bool reported;
};

// GoogleTest finds this by argument-dependent lookup and prints the name when a case fails, rather
// than the raw bytes of the struct.
void PrintTo(const ComboCase& c, std::ostream* os) { *os << c.name; }

class TriggerComboTest : public PhysicsTest, public ::testing::WithParamInterface<ComboCase> {
 protected:
  GameObject& Make(const std::string& name, ComboCase::Side side, bool trigger, Vec3 pos) {
    GameObject& go = world.CreateObject(name);
    go.transform.SetPosition(pos);
    auto& box = go.AddComponent<BoxCollider>();
    box.isTrigger = trigger;
    // A static side must get no Rigidbody, since having one is what the test varies. The other two
    // kinds both get one and differ only in isKinematic.
    if (side != ComboCase::Static) {
      auto& rb = go.AddComponent<Rigidbody>();
      rb.useGravity = false;
      rb.isKinematic = side == ComboCase::Kinematic;
    }
    Listen(go);
    return go;
  }
};

TEST_P(TriggerComboTest, ReportedOnlyWithARigidbodyOnOneSide) {
  const ComboCase& c = GetParam();
  Make("zone", c.trigger, true, kVecZero);
  Make("thing", c.other, c.otherIsTrigger, {0.5f, 0.f, 0.f});
  // The second step would show an enter that is wrongly repeated: the pair still overlaps, so a
  // reported case must stay at exactly one enter for each side.
  Step(2);
  EXPECT_EQ(Count("zone trigger-enter thing"), c.reported ? 1 : 0);
  EXPECT_EQ(Count("thing trigger-enter zone"), c.reported ? 1 : 0);
  EXPECT_EQ(Count("zone collision-enter thing"), 0);  // triggers never collide
}

// Only the two rows with no Rigidbody on either side expect silence. Making the other side a
// trigger as well changes nothing: static with static stays silent and static with dynamic still
// reports. One kinematic body is enough, and two kinematic bodies report as well.
INSTANTIATE_TEST_SUITE_P(
    Combos, TriggerComboTest,
    ::testing::Values(ComboCase{"static_trigger_static", ComboCase::Static, ComboCase::Static, false, false},
                      ComboCase{"static_trigger_kinematic", ComboCase::Static, ComboCase::Kinematic, false, true},
                      ComboCase{"static_trigger_dynamic", ComboCase::Static, ComboCase::Dynamic, false, true},
                      ComboCase{"kinematic_trigger_static", ComboCase::Kinematic, ComboCase::Static, false, true},
                      ComboCase{"dynamic_trigger_static", ComboCase::Dynamic, ComboCase::Static, false, true},
                      ComboCase{"static_trigger_static_trigger", ComboCase::Static, ComboCase::Static, true, false},
                      ComboCase{"static_trigger_dynamic_trigger", ComboCase::Static, ComboCase::Dynamic, true, true},
                      ComboCase{"kinematic_trigger_kinematic", ComboCase::Kinematic, ComboCase::Kinematic, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, TriggerOnAChildRidesWithTheBodyAndTellsBothObjects) {
  GameObject& car = Floater("car", {10.f, 0.f, 0.f});
  // The sensor has no Rigidbody of its own, so its collider belongs to the car's body and moves
  // with it. Floater already listens on the car, and the sensor needs its own Listen() to show
  // that both objects hear the event.
  GameObject& sensor = world.CreateObject("sensor", &car);
  auto& box = sensor.AddComponent<BoxCollider>();
  box.isTrigger = true;
  box.size = Vec3(3.f);
  Listen(sensor);
  StaticBox("post", {0.f, 0.f, 0.f}, kVecOne);
  Listen(*world.Find("post"));
  Step();
  EXPECT_EQ(box.attachedRigidbody(), car.GetComponent<Rigidbody>());
  EXPECT_TRUE(events.empty());  // the sensor never triggers on its own body
  // At x = 1.8 the sensor, 3 wide, covers 0.3 to 3.3 and overlaps the post, which ends at 0.5, by
  // 0.2. The position has to keep the sensor in contact and the solid box clear of it.
  car.transform.SetPosition({1.8f, 0.f, 0.f});
  Step();
  EXPECT_EQ(Count("sensor trigger-enter post"), 1);
  EXPECT_EQ(Count("car trigger-enter post"), 1);
  EXPECT_EQ(Count("post trigger-enter sensor"), 1);
  // The solid car box (x 1.3..2.3) is not touching the post (x -0.5..0.5).
  EXPECT_EQ(Count("post collision-enter car"), 0);
}

struct LeaveCase {
  const char* name;
  std::function<void(World&, GameObject&)> leave;
  int staysFirst;  // Destroy waits for the end of the frame: the step of that frame still stays
};

void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class TriggerLeaveTest : public TriggerTest, public ::testing::WithParamInterface<LeaveCase> {};

// The first two steps give an enter and a stay, and the log is then cleared, so what is counted
// afterwards comes from the leaving alone. With a direct switch-off the next step already sends
// the exit, hence 0 stays. With Destroy the first step still finds the pair and sends one stay,
// and the second sends the exit.
TEST_P(TriggerLeaveTest, ExitIsHeardWhenTheOtherSideGoes) {
  Zone();
  GameObject& car = Floater("car", {0.f, 0.f, 0.f});
  Step(2);
  ASSERT_EQ(Count("zone trigger-enter car"), 1);
  events.clear();
  GetParam().leave(world, car);
  Step(2);
  EXPECT_EQ(Count("zone trigger-exit car"), 1);
  EXPECT_EQ(Count("zone trigger-stay car"), GetParam().staysFirst);
  EXPECT_EQ(Count("car trigger-exit zone"), 0);  // the side that left hears nothing
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerLeaveTest,
    ::testing::Values(
        LeaveCase{"deactivated", [](World&, GameObject& go) { go.SetActive(false); }, 0},
        LeaveCase{"collider_disabled",
                  [](World&, GameObject& go) { go.GetComponent<BoxCollider>()->SetEnabled(false); },
                  0},
        LeaveCase{"destroyed", [](World& w, GameObject& go) { w.Destroy(&go); }, 1},
        LeaveCase{"collider_destroyed",
                  [](World& w, GameObject& go) { w.Destroy(go.GetComponent<BoxCollider>()); }, 1},
        LeaveCase{"parent_deactivated",
                  [](World& w, GameObject& go) {
                    // The car's own active flag is left alone here. It goes inactive only through
                    // its new parent, and that must end the contact just as SetActive(false) on
                    // the car does.
                    GameObject& parent = w.CreateObject("parent");
                    go.SetParent(&parent);
                    parent.SetActive(false);
                  },
                  0}),
    [](const auto& info) { return std::string(info.param.name); });

// The log is never cleared, so the counts are totals over three steps: enter, exit when switched
// off, enter again. A contact remembered across the inactive step would give a stay in place of
// the second enter.
TEST_F(TriggerTest, ReactivatedInsideEntersAgain) {
  Zone();
  GameObject& car = Floater("car", {0.f, 0.f, 0.f});
  Step();
  car.SetActive(false);
  Step();
  car.SetActive(true);
  Step();
  EXPECT_EQ(Count("zone trigger-enter car"), 2);
  EXPECT_EQ(Count("zone trigger-exit car"), 1);
}

TEST_F(TriggerTest, DeactivatingFromInsideTheEnterHandlerIsSafe) {
  GameObject& zone = Zone();
  GameObject& a = Floater("a", {0.f, 0.f, 0.f});
  GameObject& b = Floater("b", {0.3f, 0.f, 0.f});
  b.transform.SetPosition({0.f, 0.f, 0.6f});
  // The zone switches off whatever enters it, and destroys itself on the second.
  int entered = 0;
  // This runs while the step is still handing out events, so it changes the pairs being reported.
  // Each body is switched off in the zone's handler before its own side is told, which is why
  // neither "a trigger-enter zone" nor its exit is expected.
  zone.GetComponent<EventLog>()->onTriggerEnter = [&](Collider& other) {
    other.gameObject().SetActive(false);
    if (++entered == 2) world.Destroy(&zone);
  };
  Step(3);
  EXPECT_EQ(entered, 2);
  EXPECT_FALSE(a.activeSelf());
  EXPECT_FALSE(b.activeSelf());
  // The zone is looked up by name because the reference taken above must not be used once the
  // object is destroyed. `a` and `b` are only inactive, so their references still hold.
  EXPECT_EQ(world.Find("zone"), nullptr);
  // Switched-off objects count for nothing here: `a` and `b` still exist, but their bodies have
  // left the simulation.
  EXPECT_EQ(physics.bodyCount(), 0u);
  // The zone heard each enter once; the exits of the switched-off bodies reach it too.
  EXPECT_EQ(Count("zone trigger-enter a"), 1);
  EXPECT_EQ(Count("zone trigger-enter b"), 1);
  EXPECT_EQ(Count("zone trigger-exit a"), 1);
  EXPECT_EQ(Count("zone trigger-exit b"), 1);
  // The switched-off side never heard its enter after leaving.
  EXPECT_EQ(Count("a trigger-enter zone"), 0);
}

TEST_F(TriggerTest, DestroyingBothSidesInsideAHandlerIsSafe) {
  GameObject& zone = Zone();
  GameObject& car = Floater("car", {0.f, 0.f, 0.f});
  // The handler belongs to a component of the car it destroys. It can run to its end because
  // Destroy takes effect only at the end of the frame.
  car.GetComponent<EventLog>()->onTriggerEnter = [&](Collider&) {
    world.Destroy(&zone);
    world.Destroy(&car);
  };
  Step(3);
  EXPECT_EQ(world.objectCount(), 0u);
  EXPECT_EQ(physics.bodyCount(), 0u);
}

TEST_F(TriggerTest, TriggerSwitchedAtRunTimeBecomesSolid) {
  GameObject& zone = Zone();
  GameObject& car = Floater("car", {-5.f, 0.f, 0.f});
  Rigidbody& rb = *car.GetComponent<Rigidbody>();
  // The switch comes before the first step, so the pair never meets as a trigger and no
  // trigger-enter may appear.
  zone.GetComponent<BoxCollider>()->isTrigger = false;
  for (int i = 0; i < 50; ++i) {
    rb.SetVelocity({10.f, 0.f, 0.f});
    Step();
  }
  // The zone's face is at x = -1 and the car reaches 0.5 ahead of its centre, so it stops near
  // -1.5. The limit of -1.4 allows 0.1 for sinking in, while a car that passed through would end
  // at 5. The velocity is renewed each step, so the car keeps pressing, and a single
  // collision-enter shows the contact does not break and restart.
  EXPECT_LT(car.transform.position().x, -1.4f);
  EXPECT_EQ(Count("zone collision-enter car"), 1);
  EXPECT_EQ(Count("zone trigger-enter car"), 0);
}

}  // namespace
}  // namespace pursuit::testing
