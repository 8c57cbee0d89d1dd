// The stages' smaller movers and props over time in a small run: a mine set off
// by the car blows two seconds later, a bird flies up and is gone once out of
// sight, the new car of a round blinks and ends shown, the boulder rolls, the
// cannon fires only while the run goes on, bushes grow to their own size, a
// waking object restarts its target, and a stage brings its own sun.
#include "engine/physics/rigidbody.h"
#include "engine/render/box_mesh_builder.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "run_state_access.h"
#include "setpieces/bird_flyer.h"
#include "setpieces/movers.h"
#include "setpieces/setpiece_fixture.h"
#include "setpieces/small_triggers.h"
#include "setpieces/weather.h"
#include "world/remove_anim.h"

namespace pursuit {
namespace {

using testing::SetPieceWorld;

class Props : public SetPieceWorld {};

// Counts its wake-ups.
class Wakes : public Cloneable<Wakes> {
 public:
  int count = 0;
  void OnEnable() override { ++count; }
};

// The sensor is a child of the mine, and it is the mine, its parent, that the blast switches off.
// Pursuer and player colliders are handed to the trigger by hand, so no physics contact is needed.
TEST_F(Props, AMineSetOffByTheCarSpinsUpAndBlowsTwoSecondsLaterOncePerLaying) {
  GameObject& mine = world.CreateObject("Mine");
  // The mine stays inactive until particles is assigned, so the trigger is complete by the time it
  // is switched on.
  mine.SetActive(false);
  mine.AddComponent<BoxCollider>();
  mine.AddComponent<Rigidbody>().isKinematic = true;
  mine.AddComponent<RemoveAnim>();
  GameObject& sensor = world.CreateObject("Sensor", &mine);
  auto& sparks = sensor.AddComponent<ParticleSystem>();
  auto& trigger = sensor.AddComponent<ProximityTrigger>();
  trigger.particles = &sparks;
  mine.SetActive(true);
  Frame();

  trigger.OnTriggerEnter(*pursuerCollider);
  // Longer than the two-second fuse: had the pursuer started the countdown, the mine would be
  // inactive by now and the check on activeSelf would fail.
  Run(2.5);
  EXPECT_FALSE(trigger.armed) << "pursuers drive over it";
  EXPECT_TRUE(mine.activeSelf());

  trigger.OnTriggerEnter(*playerCollider);
  Run(1.0);
  EXPECT_GT(sparks.simulationSpeed, 3.f) << "whirling up towards five times its speed";
  EXPECT_LE(sparks.simulationSpeed, 5.f);
  // 1.0 + 0.9 = 1.9 s is just short of the blast, and the 0.2 s that follow reach 2.1 s, so the
  // two checks pin the moment down to a fifth of a second.
  Run(0.9);
  EXPECT_TRUE(mine.activeSelf());
  Run(0.2);
  EXPECT_FALSE(mine.activeSelf()) << "blown away two seconds after the car came";

  mine.SetActive(false);  // its tile goes and is laid again
  mine.SetActive(true);
  // Laying the mine again has to clear isDone and bring the whirling particles back to normal
  // speed, or the second run would start half spent.
  EXPECT_FALSE(trigger.isDone);
  EXPECT_FLOAT_EQ(sparks.simulationSpeed, 1.f);
  trigger.OnTriggerEnter(*playerCollider);
  Run(2.1);
  EXPECT_FALSE(mine.activeSelf()) << "armed again";
}

TEST_F(Props, ABirdFliesUpWhenACarComesAndIsGoneOnceItsFlightIsOverAndUnseen) {
  GameObject& go = world.CreateObject("Bird");
  auto& bird = go.AddComponent<BirdFlyer>();
  // The mask holds the player's layer alone, which is why the pursuer's collider is refused below.
  bird.mask = LayerBit(kPlayerLayer);
  Frame();
  bird.OnTriggerEnter(*pursuerCollider);
  EXPECT_FALSE(bird.flying) << "not on its mask";
  bird.OnTriggerEnter(*playerCollider);
  ASSERT_TRUE(bird.flying);
  float highest = 0.f;
  // 360 frames make 6 s. The height is sampled in each frame because the end position alone would
  // not show a climb above the ceiling in mid-flight.
  for (int i = 0; i < 6 * 60; ++i) {
    Frame();
    highest = std::max(highest, go.transform.position().y);
  }
  EXPECT_GT(glm::length(go.transform.position()), 5.f) << "it flew off";
  EXPECT_LE(highest, bird.ceiling);
  // Going away takes two things: the flight has ended and no camera sees the bird. 8 s after the
  // start only the first holds, so it has to stay until OnBecameInvisible is called.
  Run(2.0);
  EXPECT_TRUE(go.activeSelf()) << "its flight is over, but a camera still sees it";
  bird.OnBecameInvisible();
  Frame();
  EXPECT_FALSE(go.activeSelf());

  go.transform.SetPosition(Vec3{0.f});  // the tile puts it back when laid again
  go.SetActive(true);
  EXPECT_FALSE(bird.flying);
  bird.OnTriggerEnter(*playerCollider);
  EXPECT_TRUE(bird.flying) << "re-armed";
}

TEST_F(Props, TheBlinkingCarHidesAndShowsItsShownPartsAndEndsShown) {
  GameObject& car = world.CreateObject("NextCar");
  auto& body = car.AddComponent<MeshRenderer>(MakeBoxMesh(), MakeMaterial(kWhite));
  GameObject& lamp = world.CreateObject("BrakeLamp", &car);
  auto& off = lamp.AddComponent<MeshRenderer>(MakeBoxMesh(), MakeMaterial(kWhite));
  // This renderer is off before the blinking begins. Code that simply switched all renderers below
  // the car on and off would light it, which the loop checks for in each frame.
  off.SetEnabled(false);
  auto& blink = car.AddComponent<Blinky>();
  Frame();
  // The body is hidden by the call itself, before a frame has passed, so the flips below are
  // counted from the hidden state.
  blink.SwitchOn(1.5f);
  EXPECT_FALSE(body.enabled());
  // One cycle of 0.14 + 0.07 = 0.21 s holds two flips, so 1.33 s gives about 12.7. The range of 10
  // to 14 leaves room for the intervals being rounded to whole frames.
  int flips = 0;
  bool was = body.enabled();
  for (int i = 0; i < 80; ++i) {  // 1.33 s
    Frame();
    if (body.enabled() != was) ++flips;
    was = body.enabled();
    EXPECT_FALSE(off.enabled()) << "a part that was off stays off";
  }
  // Shown 0.14 s, hidden 0.07 s: about six flips a second.
  EXPECT_GE(flips, 10);
  EXPECT_LE(flips, 14);
  // 1.33 + 0.3 = 1.63 s, past the 1.5 s asked for, so the blinking must have stopped with the body
  // visible.
  Run(0.3);
  EXPECT_TRUE(body.enabled()) << "ends shown";
  EXPECT_FALSE(blink.blinking);
}

TEST_F(Props, TheBoulderRollsDownItsWayDriftingALittleRight) {
  GameObject& go = world.CreateObject("Boulder");
  GameObject& rock = world.CreateObject("Rock", &go);
  auto& roll = go.AddComponent<Vierija>();
  roll.mesh = &rock;
  Frame();
  // Read after the first frame, so only the two timed seconds enter the distance.
  const Vec3 from = go.transform.position();
  Run(2.0);
  const Vec3 moved = go.transform.position() - from;
  // At 9 units a second the way is 18 ahead and, at a twentieth of that, 0.9 to the right. One
  // frame is 0.15 units, so the tolerance forward is four frames.
  EXPECT_NEAR(moved.z, 2.0f * 9.f, 0.6f);
  EXPECT_NEAR(moved.x, 2.0f * 9.f * 0.05f, 0.1f);
  EXPECT_NE(rock.transform.localRotation(), kQuatIdentity) << "and it turns as it rolls";
}

TEST_F(Props, TheCannonFiresEveryFewSecondsWhileTheRunGoesOn) {
  GameObject& ball = world.CreateTemplate("Ball");
  // Each ball fired carries a Wakes, so the balls can be counted by type. The count of 2 below
  // also shows that the template itself is not found.
  ball.AddComponent<Wakes>();
  GameObject& go = world.CreateObject("Cannon");
  auto& gun = go.AddComponent<TankGun>();
  gun.ammus = &ball;
  Frame();
  // No shot after 3.2 s and one after another 0.2 s put the interval between the two; 3.3 s more
  // is then enough for the second shot but not for a third.
  Run(3.2);
  EXPECT_EQ(gun.shots, 0);
  Run(0.2);
  EXPECT_EQ(gun.shots, 1);
  Run(3.3);
  EXPECT_EQ(gun.shots, 2);
  EXPECT_EQ(world.FindObjectsOfType<Wakes>().size(), 2u);
  EditRun(*gm()).gameOver = true;
  // Time for two more shots at that interval, so an unchanged count means the cannon has stopped
  // and is not just waiting.
  Run(7.0);
  EXPECT_EQ(gun.shots, 2) << "no shots once the run is over";
}

TEST_F(Props, BushesGrowToASizeOfTheirOwn) {
  std::vector<Vec3> ends;
  for (int i = 0; i < 4; ++i) {
    GameObject& go = world.CreateObject("Bush");
    go.transform.SetLocalScale(Vec3{0.2f});
    auto& grow = go.AddComponent<Grower>();
    // Read straight after AddComponent with no frame in between, so the final size has to be drawn
    // when the component is added.
    ends.push_back(grow.endScale);
    EXPECT_FLOAT_EQ(grow.endScale.y, 1.f);
    // The width may end anywhere from 0.15 to 1.85, while the height is 1 for each bush; two
    // bushes can therefore differ only in x or z.
    EXPECT_NEAR(grow.endScale.x, 1.f, 0.25f + 0.6f + 1e-4f);
  }
  EXPECT_NE(ends[0], ends[1]) << "each draws its own";
  Run(4.0);
  for (const Grower* g : world.FindObjectsOfType<Grower>()) {
    const Vec3 s = g->transform().localScale();
    EXPECT_NEAR(s.x, g->endScale.x, 0.01f);
    EXPECT_NEAR(s.y, 1.f, 0.01f);
  }
}

TEST_F(Props, WakingRestartsItsTargetElsewhere) {
  GameObject& sign = world.CreateObject("Sign");
  auto& wakes = sign.AddComponent<Wakes>();
  GameObject& tile = world.CreateObject("Tile");
  // The sign is not a child of the tile, so switching the tile cannot wake it through the
  // hierarchy; the extra wake-up has to come from WakeInfo.
  tile.AddComponent<WakeInfo>().target = &sign;
  Frame();
  // The sign has already woken on being created, so the checks compare with this count and not
  // with zero.
  const int first = wakes.count;
  tile.SetActive(false);
  EXPECT_EQ(wakes.count, first);
  tile.SetActive(true);
  EXPECT_EQ(wakes.count, first + 1) << "switched off and on again";
  EXPECT_TRUE(sign.activeSelf());
}

TEST_F(Props, AStagePutsItsOwnSunInPlaceOfTheScenes) {
  GameObject& old = world.CreateObject("SUNLIGHT");
  old.AddComponent<Light>().intensity = 1.f;
  // The two intensities, 1 and 1.7, tell the scene's light from the stage's when the sun is looked
  // up below.
  GameObject& lamp = world.CreateTemplate("StageSun");
  lamp.AddComponent<Light>().intensity = 1.7f;
  GameObject& stage = world.CreateObject("Stage");
  stage.SetActive(false);
  stage.AddComponent<LampChanger>().lamp = &lamp;
  stage.SetActive(true);
  Frame();
  // The template is called StageSun, yet the light is looked up as SUNLIGHT: the replacement has
  // to take over the name so that a search by name still finds a sun.
  GameObject* sun = world.Find("SUNLIGHT");
  ASSERT_NE(sun, nullptr);
  ASSERT_NE(sun->GetComponent<Light>(), nullptr);
  EXPECT_FLOAT_EQ(sun->GetComponent<Light>()->intensity, 1.7f);
  EXPECT_EQ(world.FindObjectsOfType<Light>().size(), 1u) << "the scene's sun is gone";
  EXPECT_EQ(stage.GetComponent<LampChanger>(), nullptr) << "its work done, it goes";
}

}  // namespace
}  // namespace pursuit
