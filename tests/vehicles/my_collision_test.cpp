// Hit points and wrecks: which contacts hurt whom, the pause after a hit, the
// always-hurting layer, shrunk and giant cars, the kinds of wreck and what each
// reports, the player's car breaking apart and ending the run, and a car swap
// that does not.
#include "vehicles/my_collision.h"

#include "enemies/enemy_fixture.h"
#include "engine/render/mesh_renderer.h"
#include "support/run_state_access.h"
#include "world/collision_layers.h"
#include "world/pool_manager.h"

namespace pursuit {
namespace {

// Most tests send contacts by hand through Touch, so the outcome depends on layers, masks and time
// and not on physics; APursuerDrivenIntoTheCarWrecksBoth lets two real bodies meet.
class MyCollisionTest : public testing::EnemyFixture {
 protected:
  // A pursuer template with the damage component, its body a child renderer.
  GameObject& DamageTemplate(int hitpoints = 1, LayerMask mask = kAllLayers) {
    GameObject& t = PursuerTemplate();
    GameObject& body = world.CreateObject("Body", &t);
    auto& mr =
        body.AddComponent<MeshRenderer>(MakeBoxMesh({1.8f, 1.f, 3.8f}), MakeMaterial(kWhite));
    auto& c = t.AddComponent<MyCollision>();
    c.hitpoints = hitpoints;
    c.mask = mask;
    // The renderers listed here are the ones that blink after a hit, so the body has to be
    // registered.
    c.paintable.emplace_back(&mr);
    c.explode = false;
    // Comes after the body was added, so that the child gets the pursuer layer too.
    t.SetLayerRecursively(kPursuerLayer);
    return t;
  }
  // A bare object without a collider: its layer is all that the contact tests need from it.
  GameObject& Other(int layer, Vec3 at = {0, 0, 3}) {
    GameObject& go = world.CreateObject("Other" + std::to_string(layer));
    go.SetLayer(layer);
    go.transform.SetPosition(at);
    return go;
  }
  // Calls the handler directly with only the other object filled in. Just this one side hears of
  // the contact, so a test in which both cars are hurt has to call it twice.
  static void Touch(MyCollision& c, GameObject& other) {
    Collision hit;
    hit.gameObject = &other;
    c.OnCollisionEnter(hit);
  }
  MyCollision& PlayerDamage() { return *car()->GetComponent<MyCollision>(); }
  // Adds one half before cutting to whole frames, so a quotient that comes out just under 15 still
  // gives 15 frames.
  void Wait(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5)); }
};

// One contact and what must be left of the car. The wreck count is what the case adds to the run,
// since the cases share one run and its total keeps growing.
struct ContactCase {
  const char* what;
  int hitpoints;
  LayerMask mask;
  int otherLayer;
  bool shrunk;
  int hitpointsAfter;
  bool wrecked;
  int wreckCount;  // added to the run's count
};

// The mask decides which layers hurt, with two exceptions: the always-hurting layer gets through a
// mask without it, and the detached layer is ignored even by a mask that holds every layer.
// Shrinking does not bypass the mask.
TEST_F(MyCollisionTest, ContactOutcomesByLayer) {
  const LayerMask carsOnly = LayerBit(kPlayerLayer) | LayerBit(kPursuerLayer);
  const ContactCase cases[] = {
      {"one hit point, rammed by the player", 1, carsOnly, kPlayerLayer, false, 0, true, 1},
      {"two hit points, rammed by a pursuer", 2, carsOnly, kPursuerLayer, false, 1, false, 0},
      {"the ground is not in the mask", 1, carsOnly, kGroundLayer, false, 1, false, 0},
      {"the always-hurting layer ignores the mask", 2, carsOnly, kHurtLayer, false, 1, false, 0},
      {"detached parts never hurt", 1, kAllLayers, kDetachedLayer, false, 1, false, 0},
      {"a shrunk car vanishes at its next contact", 1, carsOnly, kPlayerLayer, true, 0, true, 1},
      {"a shrunk car ignores what is not in the mask", 1, carsOnly, kGroundLayer, true, 1, false,
       0},
  };
  StartRun();
  const GameObject& t = DamageTemplate();
  for (const ContactCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& car = Spawn(t, {50, 0, 50});
    auto& damage = *car.GetComponent<MyCollision>();
    // Both the current and the starting hit points are set, so the two agree for the rest of this
    // life.
    damage.hitpoints = damage.initHitpoints = c.hitpoints;
    damage.mask = c.mask;
    if (c.shrunk) damage.ShrinkMe();
    const int before = gm()->run().carCrashes;
    Touch(damage, Other(c.otherLayer));
    EXPECT_EQ(damage.getHealth(), c.hitpointsAfter);
    EXPECT_EQ(damage.isDone, c.wrecked);
    EXPECT_EQ(car.activeSelf(), !c.wrecked);
    EXPECT_EQ(gm()->run().carCrashes - before, c.wreckCount);
  }
}

// Health goes 5, 4, 4, 3, 2. The always-hurting contact at 0.3 s costs a point during the pause
// but does not start a new one, since the pursuer hurts again 0.2 s later, 0.5 s after its first
// hit.
TEST_F(MyCollisionTest, AfterAHitOnlyTheAlwaysHurtingLayerDoesDamage) {
  StartRun();
  MyCollision& me = PlayerDamage();
  me.hitpoints = 5;
  GameObject& pursuer = Other(kPursuerLayer);
  Touch(me, pursuer);
  EXPECT_EQ(me.getHealth(), 4);
  Wait(0.3f);
  Touch(me, pursuer);
  EXPECT_EQ(me.getHealth(), 4) << "within the damage rate";
  Touch(me, Other(kHurtLayer));
  EXPECT_EQ(me.getHealth(), 3) << "layer 16 always costs one";
  Wait(0.2f);
  Touch(me, pursuer);
  EXPECT_EQ(me.getHealth(), 2) << "0.5 s after the first hit";
  EXPECT_TRUE(car()->activeSelf());
}

TEST_F(MyCollisionTest, ThreePursuersHalfASecondApartWreckAThreeHitPointPlayer) {
  StartRun();
  MyCollision& me = PlayerDamage();
  me.hitpoints = 3;
  const GameObject& t = DamageTemplate(1, LayerBit(kPlayerLayer));
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    GameObject& pursuer = Spawn(t, {30.f + 5.f * i, 0, 30});
    auto& theirs = *pursuer.GetComponent<MyCollision>();
    // The pursuer's side comes first and deactivates it, yet its contact must still cost the
    // player a hit point.
    Touch(theirs, *car());
    Touch(me, pursuer);
    EXPECT_FALSE(pursuer.activeSelf()) << "each pursuer is wrecked by its contact";
    EXPECT_EQ(me.getHealth(), 2 - i);
    EXPECT_EQ(gm()->run().carCrashes, i + 1);
    // The player's pause after a hit has to pass, or the next contact would cost nothing. After
    // the last contact there is nothing left to wait for.
    if (i < 2) Wait(0.5f);
  }
  EXPECT_TRUE(gm()->run().gameOver) << "the third contact wrecks the player";
}

// Here physics reports the contact, and each car has to react on its own side. Both have one hit
// point, so both go.
TEST_F(MyCollisionTest, APursuerDrivenIntoTheCarWrecksBoth) {
  StartRun();
  GameObject& t = DamageTemplate(1, LayerBit(kPlayerLayer) | LayerBit(kPursuerLayer));
  PlaceCar({0, 0, 0});
  GameObject& pursuer = Spawn(t, {0, 0.05f, 8}, 180.f);
  // With its driving switched off the pursuer keeps the velocity set below and runs straight at
  // the car from 8 units ahead.
  pursuer.GetComponent<CopAI>()->SetEnabled(false);
  pursuer.GetComponent<Rigidbody>()->SetVelocity({0, 0, -15});
  // Stops at the contact, or after 1.2 s, in which 15 units/s would cover 18 units, more than
  // twice the distance.
  for (int i = 0; i < 60 && pursuer.activeSelf(); ++i) Frame();
  EXPECT_FALSE(pursuer.activeSelf()) << "both sides hear the contact";
  EXPECT_TRUE(gm()->run().gameOver) << "the player's car had one hit point";
  EXPECT_FALSE(car()->activeSelf());
}

// One way to wreck a car, with what it adds to the run's count, whether it leaves debris, whether
// it schedules a swat and the scale left on the car.
struct WreckCase {
  const char* what;
  void (*wreck)(MyCollision&);
  int wreckCount;
  bool debrisLeft;
  bool swatScheduled;
  float scaleAfter;
};

// A named function and not a lambda, because the test has to recognise this case by comparing its
// pointer.
void DroneShotOf(MyCollision& c) { c.DroneShot(); }

// FreezeKill stands out: it does not count as a wreck and leaves the scale alone. SilentKill is
// the one kind that schedules no swat, and only Kill, KillByExplosion and DroneShot leave debris.
TEST_F(MyCollisionTest, WreckKindsAndWhatTheyReport) {
  const WreckCase cases[] = {
      {"Kill", [](MyCollision& c) { c.Kill(); }, 1, true, true, 1.f},
      {"KillByExplosion", [](MyCollision& c) { c.KillByExplosion(); }, 1, true, true, 1.f},
      {"ClearKill", [](MyCollision& c) { c.ClearKill(false); }, 1, false, true, 1.f},
      {"SilentKill", [](MyCollision& c) { c.SilentKill(); }, 1, false, false, 1.f},
      {"FreezeKill", [](MyCollision& c) { c.FreezeKill(); }, 0, false, true, 2.f},
      {"ShrunkenKill", [](MyCollision& c) { c.ShrunkenKill(); }, 1, false, true, 1.f},
      {"DroneShot on one hit point", DroneShotOf, 1, true, true, 1.f},
  };
  StartRun();
  GameObject& wreck = world.CreateTemplate("Wreck");
  wreck.tag = "Wreck";
  GameObject& t = DamageTemplate();
  auto& tc = *t.GetComponent<MyCollision>();
  // Both debris slots hold the same template, so the count comes out right whichever of them a
  // wreck uses.
  tc.debris = &wreck;
  tc.altDebris = &wreck;
  tc.swat = true;
  for (const WreckCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& car = Spawn(t, {40, 0, 40});
    // Twice the normal size, so that a wreck which puts the scale back to 1 can be told from one
    // that does not.
    car.transform.SetLocalScale(Vec3(2.f));
    auto& damage = *car.GetComponent<MyCollision>();
    // -1 stands for no swat scheduled. It is set again for each case, or the first one to schedule
    // a swat would decide the check for those after it.
    EditRun(*gm()).nextSwatWhenCarsCrashed = -1;
    const int before = gm()->run().carCrashes;
    // Counted before each case, because debris from earlier cases may still be in the world.
    const size_t wrecksBefore = world.FindGameObjectsWithTag("Wreck").size();
    c.wreck(damage);
    EXPECT_FALSE(car.activeSelf());
    EXPECT_EQ(damage.getHealth(), 0);
    // The second call must change nothing, so the count below still shows a single wreck. The
    // drone shot is not repeated.
    if (c.wreck != DroneShotOf) c.wreck(damage);  // a wreck happens once per life
    EXPECT_EQ(gm()->run().carCrashes - before, c.wreckCount);
    EXPECT_EQ(world.FindGameObjectsWithTag("Wreck").size() - wrecksBefore, c.debrisLeft ? 1u : 0u);
    EXPECT_EQ(gm()->run().nextSwatWhenCarsCrashed != -1, c.swatScheduled);
    EXPECT_EQ(car.transform.localScale().x, c.scaleAfter);
  }
}

// The debris takes over the scale of the car it replaces, here 2.6. Finding exactly one tagged
// object also shows that the template itself is not among the results.
TEST_F(MyCollisionTest, AGiantPursuerBlownUpLeavesAGiantWreck) {
  StartRun();
  GameObject& wreck = world.CreateTemplate("Wreck");
  wreck.tag = "Wreck";
  GameObject& t = DamageTemplate();
  t.GetComponent<MyCollision>()->debris = &wreck;
  t.GetComponent<MyCollision>()->altDebris = &wreck;
  GameObject& car = Spawn(t, {40, 0, 40});
  car.transform.SetLocalScale(Vec3(2.6f));
  car.GetComponent<MyCollision>()->KillByExplosion();
  const std::vector<GameObject*> left = world.FindGameObjectsWithTag("Wreck");
  ASSERT_EQ(left.size(), 1u);
  EXPECT_FLOAT_EQ(left[0]->transform.localScale().x, 2.6f);
  EXPECT_TRUE(left[0]->activeSelf());
}

// Shrinking cuts three hit points to one and moves the car to the detached layer. Deactivating and
// activating it again starts a new life, which must undo all of that: layer, health, scale and the
// done flag.
TEST_F(MyCollisionTest, ShrinkingAndANewLife) {
  StartRun();
  GameObject& car = Spawn(DamageTemplate(3), {40, 0, 40});
  auto& damage = *car.GetComponent<MyCollision>();
  damage.ShrinkMe();
  EXPECT_TRUE(damage.isShrunken());
  EXPECT_EQ(car.layer(), kDetachedLayer);
  EXPECT_EQ(damage.getHealth(), 1);
  EXPECT_FLOAT_EQ(car.transform.localScale().y, MyCollision::kShrunkScale);
  // Even a prop wrecks the shrunk car, because this template's mask holds every layer.
  Touch(damage, Other(kPropLayer));
  EXPECT_FALSE(car.activeSelf());
  car.SetActive(true);
  EXPECT_FALSE(damage.isShrunken());
  EXPECT_EQ(car.layer(), kPursuerLayer);
  EXPECT_EQ(damage.getHealth(), 3);
  EXPECT_FALSE(damage.isDone);
  EXPECT_FLOAT_EQ(car.transform.localScale().y, 1.f);
}

// The car has one hit point, so any of the three attacks would wreck it without godmode. That
// includes the always-hurting layer and an explosion.
TEST_F(MyCollisionTest, GodmodeTakesNoDamageAndShowsTheCarGiant) {
  StartRun();
  MyCollision& me = PlayerDamage();
  me.SetGod(true);
  EXPECT_FLOAT_EQ(car()->transform.localScale().x, MyCollision::kGiantScale);
  Touch(me, Other(kPursuerLayer));
  Touch(me, Other(kHurtLayer));
  me.KillByExplosion();
  EXPECT_EQ(me.getHealth(), 1);
  EXPECT_TRUE(car()->activeSelf());
  me.ToggleGod();
  EXPECT_FLOAT_EQ(car()->transform.localScale().x, 1.f);
  // Health may rise above the starting value: 1 + 2 = 3.
  me.GainHealth(2);
  EXPECT_EQ(me.getHealth(), 3);
}

TEST_F(MyCollisionTest, TheFarAwayPursuerGoesToTheFarLayer) {
  StartRun();
  PlaceCar({0, 0, 0});
  GameObject& car = Spawn(DamageTemplate(), {10, 0, 0});
  car.GetComponent<MyCollision>()->distGhost = true;
  // Without its driving the pursuer stays where the test puts it, so the distance to the player
  // decides the layer: 10 units keeps its own, 31 units gives the ghost layer.
  car.GetComponent<CopAI>()->SetEnabled(false);
  Frame();
  EXPECT_EQ(car.layer(), kPursuerLayer);
  car.transform.SetPosition({31, 0, 0});
  Frame();
  EXPECT_EQ(car.layer(), kGhostLayer);
}

TEST_F(MyCollisionTest, AHitThatIsNotLethalBlinksForASecondAndDropsAPart) {
  StartRun();
  GameObject& t = DamageTemplate(2, LayerBit(kPlayerLayer));
  GameObject& bumper = world.CreateObject("Bumper", &t);
  bumper.AddComponent<MeshRenderer>(MakeBoxMesh({1.f, 0.2f, 0.2f}), MakeMaterial(kWhite));
  t.GetComponent<MyCollision>()->myPart = &bumper;
  GameObject& car = Spawn(t, {30, 0, 30});
  car.GetComponent<CopAI>()->SetEnabled(false);
  // Looks up the copy's own bumper; the pointer above still names the one on the template.
  GameObject* part = car.FindChild("Bumper");
  ASSERT_NE(part, nullptr);
  auto& damage = *car.GetComponent<MyCollision>();
  Touch(damage, Other(kPlayerLayer));
  EXPECT_EQ(damage.getHealth(), 1);
  EXPECT_EQ(part->parent(), nullptr) << "the part comes off";
  EXPECT_EQ(part->layer(), kDetachedLayer);
  EXPECT_NE(part->GetComponent<Rigidbody>(), nullptr);
  const Renderer* body = damage.paintable.front().get();
  ASSERT_NE(body, nullptr);
  bool hidden = false;
  // Watches 0.9 s, which lies inside the blinking second, and remembers whether the body was
  // hidden in at least one frame. The wait that follows carries the time to 1.1 s, when it must be
  // visible for good.
  for (int i = 0; i < 45; ++i) {
    Frame();
    hidden = hidden || !body->enabled();
  }
  EXPECT_TRUE(hidden) << "the body blinks";
  Wait(0.2f);
  EXPECT_TRUE(body->enabled()) << "and shows again after a second";
  // About 5.1 s after the hit the detached part must be gone, so fallen parts do not pile up in
  // the world.
  Wait(4.f);
  EXPECT_EQ(world.Find("Bumper"), nullptr) << "the fallen part removes itself";
}

TEST_F(MyCollisionTest, ThePlayersWreckBreaksTheCarApartAndEndsTheRun) {
  StartRun();
  std::vector<MeshRenderer*> parts;
  // The parts are collected before the wreck, because afterwards they no longer hang under the car
  // and could not be found through it.
  car()->GetComponentsInChildren(parts, true);
  ASSERT_FALSE(parts.empty());
  GameObject* part = &parts.front()->gameObject();
  Frames(20);
  PlayerDamage().Kill();
  EXPECT_FALSE(car()->activeSelf());
  EXPECT_TRUE(gm()->run().gameOver);
  // The player's wreck ends the run but leaves the pursuer total at 0.
  EXPECT_EQ(gm()->run().carCrashes, 0) << "the player's wreck is not a pursuer wreck";
  EXPECT_EQ(part->parent(), nullptr) << "the body part flies off on its own";
  EXPECT_EQ(part->layer(), kWreckLayer);
  EXPECT_TRUE(part->activeInHierarchy());
  ASSERT_NE(part->GetComponent<Rigidbody>(), nullptr);
  EXPECT_GT(part->GetComponent<Rigidbody>()->velocity().y, 0.f);
}

// Deactivating the player's car ends the run only while leadsToGameover is set. A swap must get
// past that, and DisableMe clears the flag for the same purpose.
TEST_F(MyCollisionTest, SwappingTheCarKeepsTheRunAndDeactivatingItEndsIt) {
  StartRun(2, 0);
  gm()->HotSwapPlayer(*templates[1], car()->transform.position(), kQuatIdentity);
  EXPECT_FALSE(gm()->run().gameOver);
  EXPECT_TRUE(gm()->run().gameStarted);
  Frame();
  car()->GetComponent<PlayerDeath>()->DisableMe();
  car()->SetActive(false);
  EXPECT_FALSE(gm()->run().gameOver) << "a car whose flag was cleared";
  car()->SetActive(true);
  // Set again after activation, so the next deactivation is the one that must end the run.
  car()->GetComponent<PlayerDeath>()->leadsToGameover = true;
  car()->SetActive(false);
  EXPECT_TRUE(gm()->run().gameOver);
}

}  // namespace
}  // namespace pursuit
