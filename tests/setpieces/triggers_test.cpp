// Each trigger acts on what its layers name, once per life of its tile, and a
// tile laid again re-arms it; the secrets solve their tile, open their car and
// report their achievement.
#include <functional>

#include "enemies/ghost_attacker.h"
#include "engine/store/prefs.h"
#include "progress/general_manager.h"
#include "setpieces/ghost_graves.h"
#include "setpieces/lightning.h"
#include "setpieces/rock_king.h"
#include "setpieces/setpiece_calls.h"
#include "setpieces/setpiece_fixture.h"
#include "setpieces/small_triggers.h"
#include "setpieces/trigger_step.h"
#include "setpieces/wake_up_rumbler.h"
#include "setpieces/zarvocalypse.h"

namespace pursuit {
namespace {

using testing::SetPieceWorld;

class Triggers : public SetPieceWorld {};

// One table drives the same sequence for each piece: a pursuer, the player, the player again, then
// the object switched off and on and the player once more. A new kind of trigger needs only a row
// with its builder and a way to count its effect.
TEST_F(Triggers, EachActsOnceOnThePlayersCarAndAgainAfterItsTileIsLaidAgain) {
  struct Case {
    const char* name;
    // Builds the piece (inactive objects are woken by the caller) and returns its trigger.
    std::function<Component&(World&, GameObject&)> build;
    // Returns a running total, read from the log or from the world, so the checks compare it with
    // the value before the trigger instead of expecting a fixed number.
    std::function<int()> effect;
  };
  World& w = world;
  const Case cases[] = {
      {"finders keepers",
       [](World&, GameObject& go) -> Component& {
         return go.AddComponent<AchievementFindersKeepers>();
       },
       [this] { return Logged("ReportAchievement: achievement_finders_keepers"); }},
      {"thunderstruck",
       [](World&, GameObject& go) -> Component& {
         return go.AddComponent<AchievementThunderstruck>();
       },
       [this] { return Logged("ReportAchievement: achievement_thunderstruck"); }},
      {"sleeping creature",
       [](World& wd, GameObject& go) -> Component& {
         auto& wake = go.AddComponent<WakeUpRumbler>();
         // This row only counts creatures; unlocking the car has its own test below.
         wake.unlockName.clear();
         GameObject& runner = wd.CreateTemplate("Creature");
         runner.AddComponent<Runner>();
         wake.runnerTemplate = &runner;
         return wake;
       },
       [&w] { return static_cast<int>(w.FindObjectsOfType<Runner>().size()); }},
      {"rock giant",
       [](World& wd, GameObject& go) -> Component& {
         auto& trigger = go.AddComponent<RockKingTrigger>();
         GameObject& giant = wd.CreateTemplate("Giant");
         giant.AddComponent<RockKing>();
         trigger.rockKingTemplate = &giant;
         return trigger;
       },
       [&w] { return static_cast<int>(w.FindObjectsOfType<RockKing>(true).size()); }},
      {"stepping stone",
       [](World& wd, GameObject& go) -> Component& {
         // The gate holds the master and the stone only points to it, so stepping on the stone
         // must raise a count kept on another object.
         GameObject& gate = wd.CreateObject("Gate");
         auto& master = gate.AddComponent<TriggerStep>();
         master.isMaster = true;
         auto& step = go.AddComponent<TriggerStep>();
         step.master = &master;
         return step;
       },
       [&w] {
         // Gate and stone both carry a TriggerStep; the steps are counted on the one marked as
         // master.
         const auto steps = w.FindObjectsOfType<TriggerStep>(true);
         for (const TriggerStep* t : steps) {
           if (t->isMaster) return t->stepsDone;
         }
         // With no master found the value stays at -1, so the check for one more than before fails
         // instead of passing by accident.
         return -1;
       }},
      {"ghost graves",
       [](World& wd, GameObject& go) -> Component& {
         auto& graves = go.AddComponent<GhostGraves>();
         graves.ghostTemplate = &wd.CreateTemplate("Ghost");
         graves.ghostTemplate->AddComponent<GhostAttacker>();
         // A single grave lets out a single ghost, which fits the step of one that the loop
         // expects from each row.
         graves.graveSpots = {Vec3{0.f, 1.f, 0.f}};
         return graves;
       },
       [&w] { return static_cast<int>(w.FindObjectsOfType<GhostAttacker>().size()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& go = world.CreateObject(c.name);
    Component& piece = c.build(world, go);
    // Taken after the build, so whatever the builder itself put into the world belongs to the
    // baseline.
    const int before = c.effect();
    piece.OnTriggerEnter(*pursuerCollider);
    EXPECT_EQ(c.effect(), before) << "a pursuer sets nothing off";
    piece.OnTriggerEnter(*playerCollider);
    EXPECT_EQ(c.effect(), before + 1);
    piece.OnTriggerEnter(*playerCollider);
    EXPECT_EQ(c.effect(), before + 1) << "once per life";
    // The component is the same one before and after, so the re-arming must come from being
    // switched off and on, not from a fresh object.
    go.SetActive(false);  // the tile goes and is laid again
    go.SetActive(true);
    piece.OnTriggerEnter(*playerCollider);
    EXPECT_EQ(c.effect(), before + 2) << "re-armed";
    // The frame after Destroy lets the world drop the piece before the next row builds its own.
    world.Destroy(&go);
    Frame();
  }
}

TEST_F(Triggers, TheGravesLetOutOneGhostAGraveAndEachCountsForTheRun) {
  GameObject& go = world.CreateObject("Graves");
  go.transform.SetPosition({5.f, 0.f, 0.f});
  auto& graves = go.AddComponent<GhostGraves>();
  GameObject& ghost = world.CreateTemplate("Ghost");
  ghost.AddComponent<GhostAttacker>();
  graves.ghostTemplate = &ghost;
  graves.graveSpots = {{-2.f, 1.f, 0.f}, {2.f, 1.f, 0.f}};
  graves.OnTriggerEnter(*playerCollider);
  const auto ghosts = world.FindObjectsOfType<GhostAttacker>();
  // An assertion and not an expectation, since the lines below index both ghosts.
  ASSERT_EQ(ghosts.size(), 2u);
  EXPECT_EQ(gm()->run().releasedGhosts, 2);
  // The spots are relative to the object at x = 5, so the ghosts stand at 3 and 7, together 10;
  // taken as world positions they would give 0. The sum does not depend on the order in which the
  // ghosts are found.
  EXPECT_NEAR(ghosts[0]->transform().position().x + ghosts[1]->transform().position().x, 10.f,
              1e-4f)
      << "each rises from its own grave";
}

TEST_F(Triggers, WakingTheRumblerSolvesTheScrapyardAndOpensItsCarOnce) {
  StagePopulate& tile = SpecialTile("SCRAPYARD");
  // The sleeper is a child of the special tile, and waking it has to take that tile off the
  // manager's list.
  GameObject& spot = world.CreateObject("Rumbler", &tile.gameObject());
  spot.SetActive(false);
  auto& wake = spot.AddComponent<WakeUpRumbler>();
  GameObject& runner = world.CreateTemplate("RumblerAwake");
  runner.AddComponent<Runner>();
  wake.runnerTemplate = &runner;
  spot.SetActive(true);
  // The car is still locked and the tile still listed at this point; without these two checks the
  // ones after the trigger would not prove that it changed anything.
  ASSERT_FALSE(general().isUnlocked("SCRAP"));
  ASSERT_TRUE(Listed(tile));
  wake.OnTriggerEnter(*playerCollider);
  EXPECT_TRUE(general().isUnlocked("SCRAP"));
  EXPECT_FALSE(Listed(tile)) << "the special location is solved";
  EXPECT_EQ(Logged("WakeUpRumbler: OnTriggerEnter()"), 1);
  EXPECT_FALSE(spot.activeSelf());
  // The creature chases the car along the ground.
  Runner* awake = world.FindObjectOfType<Runner>();
  ASSERT_NE(awake, nullptr);
  // The car is moved away along z to give the chase a known direction.
  player().transform.SetPosition({0.f, 0.f, 30.f});
  const Vec3 start = awake->transform().position();
  Run(1.0);
  const Vec3 moved = awake->transform().position() - start;
  // About 6 units in one second is the creature's speed, and more than 5 of them must lie along z,
  // so it heads for the car and does not just wander off.
  EXPECT_NEAR(glm::length(moved), 6.f, 0.3f);
  EXPECT_GT(moved.z, 5.f);
}

TEST_F(Triggers, TheZarvocalypseBeaconStartsTheModeOnceAndTheLightFollowsIt) {
  GameObject& sun = world.CreateObject("TestSun");
  auto& light = sun.AddComponent<Light>();
  // The light gets its plain look before the follower is added, since this is the look that has to
  // be back once the mode is over.
  light.color = kWhite;
  light.intensity = 1.5f;
  auto& follow = sun.AddComponent<ZarvocalypseLight>();
  GameObject& beaconGo = world.CreateObject("Beacon");
  auto& beacon = beaconGo.AddComponent<TriggerZarvocalypse>();
  Frame();
  EXPECT_FALSE(gm()->isZarvocalypse());
  beacon.OnTriggerEnter(*pursuerCollider);
  EXPECT_FALSE(gm()->isZarvocalypse());
  beacon.OnTriggerEnter(*playerCollider);
  EXPECT_TRUE(gm()->isZarvocalypse());
  EXPECT_FALSE(beaconGo.activeSelf());
  // The mode starts within the trigger call, but the light is checked only after a frame, in which
  // the follower can react.
  Frame();
  EXPECT_EQ(light.color, follow.zarvocalypseColor);
  EXPECT_FLOAT_EQ(light.intensity, 6.f);
  // Just past the mode's 20 s. The end has three effects checked here: the mode is off, the van is
  // unlocked, and the light has its white colour and its 1.5 again.
  Run(20.1);
  EXPECT_FALSE(gm()->isZarvocalypse()) << "20 s of the mode";
  EXPECT_TRUE(general().isUnlocked("HEAVY VAN"));
  EXPECT_EQ(light.color, kWhite);
  EXPECT_FLOAT_EQ(light.intensity, 1.5f);
}

TEST_F(Triggers, SmallTriggersTakeCarsAndHurtingObjectsButNotTheRest) {
  GameObject& scenery = world.CreateObject("Scenery");
  // The scenery is given neither a car's layer nor a tag, so it stands for the objects that must
  // set nothing off.
  auto& sceneryCollider = scenery.AddComponent<BoxCollider>();
  struct Case {
    Collider* who;
    bool acts;
  };
  for (const Case c :
       {Case{playerCollider, true}, Case{pursuerCollider, true}, Case{&sceneryCollider, false}}) {
    // Each case gets a fresh post and sign, because a post that has vanished could not show what
    // the next collider does.
    GameObject& post = world.CreateObject("Post");
    auto& vanish = post.AddComponent<TriggerDisappear>();
    vanish.OnTriggerEnter(*c.who);
    EXPECT_EQ(!post.activeSelf(), c.acts) << c.who->gameObject().name;

    GameObject& sign = world.CreateObject("Sign");
    // Away from the origin, so a shake that reset the sign to zero instead of to its own place
    // would be noticed.
    sign.transform.SetPosition({4.f, 0.f, 4.f});
    auto& shake = sign.AddComponent<TriggerShake>();
    shake.OnTriggerEnter(*c.who);
    // The shake shows only once a frame has moved the sign, so the position is read after it.
    Frame();
    const bool moved = glm::length(sign.transform.position() - Vec3{4.f, 0.f, 4.f}) > 1e-4f;
    EXPECT_EQ(moved, c.acts) << c.who->gameObject().name;
    Run(0.3);
    // Compared exactly: the sign has to be put back on its old position, as undoing the offsets
    // one by one could leave a rounding error. Within these 0.3 s the shake must also have ended
    // and cleared isDone.
    EXPECT_EQ(sign.transform.position(), (Vec3{4.f, 0.f, 4.f})) << "back at rest";
    EXPECT_FALSE(shake.isDone) << "and armed again";
  }
}

}  // namespace
}  // namespace pursuit
