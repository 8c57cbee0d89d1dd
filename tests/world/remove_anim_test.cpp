// Breakable props: which hits count, how each kind of prop freezes, blinks and
// goes, and how a reused prop stands up again.
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/box_mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "world/collision_layers.h"
#include "world/pool_fixture.h"
#include "world/remove_anim.h"

namespace pursuit::testing {
namespace {

// Builds box props with a chosen set of flags and reads their state from the renderer, collider
// and body, so the tests check what a hit does to the object as well as the prop's own fields.
class RemoveAnimTest : public PoolWorld {
 protected:
  // The defaults describe a plain prop, so a test names only the flags that differ.
  struct Kind {
    bool justBlink = false, isExplosive = false, delayedExplosion = false, destroy = false;
    float delayUntilActive = 0.f;
  };

  RemoveAnim& MakeProp(const Kind& k, Vec3 at = {0, 0.5f, 0}) {
    GameObject& go = world.CreateObject("Crate");
    // Kept inactive while it is put together, so the flags are in place before RemoveAnim is first
    // enabled.
    go.SetActive(false);
    go.SetLayer(kPropLayer);
    go.transform.SetPosition(at);
    go.AddComponent<MeshRenderer>(MakeBoxMesh(), MakeMaterial(kWhite));
    go.AddComponent<BoxCollider>();
    go.AddComponent<Rigidbody>();
    auto& prop = go.AddComponent<RemoveAnim>();
    prop.justBlink = k.justBlink;
    prop.isExplosive = k.isExplosive;
    prop.delayedExplosion = k.delayedExplosion;
    prop.destroy = k.destroy;
    prop.delayUntilActive = k.delayUntilActive;
    go.SetActive(true);
    // The prop is one frame old when a test gets it, which counts towards its waiting time and
    // lifespan.
    Frame();
    return prop;
  }
  static bool Visible(const RemoveAnim& p) { return p.GetComponent<MeshRenderer>()->enabled(); }
  static bool Solid(const RemoveAnim& p) { return p.GetComponent<BoxCollider>()->enabled(); }
  // Both settings must have changed; a kinematic body that still has gravity switched on does not
  // count as frozen.
  static bool Frozen(const RemoveAnim& p) {
    const Rigidbody* rb = p.GetComponent<Rigidbody>();
    return rb->isKinematic && !rb->useGravity;
  }
  // Seconds of game time until the prop is gone (inactive or destroyed), or -1.
  double TimeToRemoval(ObjectRef prop, double limit) {
    const double start = world.time().time();
    while (world.time().time() - start < limit) {
      // The reference is looked up again each round because the object may be destroyed during a
      // frame. Looking before running a frame gives 0 for a prop that is already gone.
      GameObject* go = prop.get();
      if (!go || !go->activeSelf()) return world.time().time() - start;
      Frame();
    }
    return -1.0;
  }
};

TEST_F(RemoveAnimTest, EachKindOfPropTakesAHitItsOwnWay) {
  Boot();
  // One kind of prop and what a single hit should do to it. A removal of 0 means gone before
  // GotHit returns, with no frame in between.
  struct Case {
    std::string name;
    Kind kind;
    bool collider;       // collider still on just after the hit
    double removal;      // seconds from the hit to removal, -1: stays
    bool destroyed;      // ends destroyed rather than deactivated
    int fires;           // pooled fires it lights
  };
  const std::vector<Case> cases = {
      {"plain", {}, false, 1.1, false, 0},
      {"plain, destroyed", {.destroy = true}, false, 1.1, true, 0},
      {"just blinks", {.justBlink = true}, true, -1.0, false, 0},
      {"explosive", {.isExplosive = true}, false, 0.0, false, 0},
      {"burning", {.delayedExplosion = true}, false, 1.55, false, 1},
      {"burning, destroyed", {.delayedExplosion = true, .destroy = true}, false, 1.55, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts out the fire of an earlier case, which would otherwise be counted in this one.
    pools().Reset();
    RemoveAnim& prop = MakeProp(c.kind);
    ObjectRef go = &prop.gameObject();
    prop.GotHit();
    EXPECT_EQ(Solid(prop), c.collider);
    EXPECT_TRUE(Frozen(prop));
    EXPECT_EQ(Busy("fire"), c.fires);
    if (c.removal == 0.0) {
      EXPECT_FALSE(go->activeSelf()) << "blown away at once";
      EXPECT_TRUE(prop.isExplosive);
      continue;
    }
    const double took = TimeToRemoval(go, 4.0);
    if (c.removal < 0) {
      EXPECT_EQ(took, -1.0);
      EXPECT_TRUE(Visible(prop));
      EXPECT_TRUE(Solid(prop));
      // This prop stays in the world, so it is removed by hand before the next case builds one in
      // the same place.
      world.Destroy(go.get());
      continue;
    }
    EXPECT_NEAR(took, c.removal, 2.0 / 60.0);
    // Gives a pending destroy a frame to finish, so that an empty reference tells a destroyed prop
    // from a deactivated one.
    Frame();
    EXPECT_EQ(go.get() == nullptr, c.destroyed);
    // prop is a plain reference and dangles once the object is destroyed, so it is used only after
    // this check.
    if (GameObject* left = go.get()) {
      EXPECT_TRUE(Visible(prop)) << "the renderer is left on for the next use";
      world.Destroy(left);
    }
  }
}

TEST_F(RemoveAnimTest, HitsBeforeThePropIsReadyAreIgnored) {
  RemoveAnim& prop = MakeProp({.delayUntilActive = 2.f});
  prop.GotHit();
  prop.GotBombed();
  EXPECT_FALSE(prop.hitDone);
  EXPECT_TRUE(Solid(prop));
  EXPECT_FALSE(Frozen(prop));
  // Together with the frame run in MakeProp this passes the 2 s wait, so the same call that was
  // ignored now counts.
  Run(2.0);
  prop.GotHit();
  EXPECT_TRUE(prop.hitDone);
}

TEST_F(RemoveAnimTest, BlinkingShowsForOnePhaseAndHidesForHalfOfIt) {
  // Hits the prop and returns the times of its first four changes of visibility, counted from the
  // hit. The difference between two neighbours is the length of one phase.
  auto phases = [&](RemoveAnim& prop) {
    prop.GotHit();
    std::vector<double> toggles;
    bool shown = Visible(prop);
    const double start = world.time().time();
    while (toggles.size() < 4) {
      // Frames of about 0.004 s keep the error below the 0.01 s tolerance; a 60th of a second
      // would be too coarse.
      Frame(1.0 / 240.0);
      if (Visible(prop) != shown) {
        shown = !shown;
        toggles.push_back(world.time().time() - start);
      }
    }
    return toggles;
  };
  RemoveAnim& plain = MakeProp({.justBlink = true});
  const auto a = phases(plain);
  EXPECT_NEAR(a[0], 0.135, 0.01);          // visible first
  EXPECT_NEAR(a[1] - a[0], 0.0675, 0.01);  // then hidden for half
  EXPECT_NEAR(a[2] - a[1], 0.135, 0.01);
  RemoveAnim& burning = MakeProp({.delayedExplosion = true});
  // A burning prop blinks faster: 0.135 s times 0.6 gives 0.081 s shown, and half of that, 0.0405
  // s, hidden.
  EXPECT_FLOAT_EQ(burning.setBlinkRate, 0.135f * 0.6f);
  const auto b = phases(burning);
  EXPECT_NEAR(b[0], 0.081, 0.01);
  EXPECT_NEAR(b[1] - b[0], 0.0405, 0.01);
}

TEST_F(RemoveAnimTest, ABurningPropIgnoresFurtherHitsAndBombsUntilItBlows) {
  Boot();
  RemoveAnim& prop = MakeProp({.delayedExplosion = true});
  prop.GotHit();
  ASSERT_TRUE(prop.detonated);
  // The second hit lands 1.0 s into a burn of about 1.55 s. The prop must still go by 1.6 s, so
  // the hit may neither end the burn early nor start it over, nor light a second fire.
  Run(1.0);
  prop.GotHit();
  EXPECT_EQ(Busy("fire"), 1);
  EXPECT_TRUE(prop.gameObject().activeSelf());
  Run(0.6);
  EXPECT_FALSE(prop.gameObject().activeSelf());
}

TEST_F(RemoveAnimTest, AJustBlinkPropCanBeHitAgainAfterItSettles) {
  RemoveAnim& prop = MakeProp({.justBlink = true});
  prop.GotHit();
  // Long enough for the blinking to end, after which hitDone is false again and the renderer is
  // left on.
  Run(1.2);
  EXPECT_FALSE(prop.hitDone);
  EXPECT_TRUE(Visible(prop));
  prop.GotHit();
  EXPECT_TRUE(prop.hitDone);
}

TEST_F(RemoveAnimTest, APropWithALifespanBlinksOutByItself) {
  RemoveAnim& prop = MakeProp({.destroy = true});
  ObjectRef go = &prop.gameObject();
  // The lifespan runs out between 9.9 s and 10.1 s, and the prop then loses its collider as it
  // does after a hit.
  Run(9.9);
  EXPECT_FALSE(prop.hitDone);
  Run(0.2);
  EXPECT_TRUE(prop.hitDone);
  EXPECT_FALSE(Solid(prop));
  const double took = TimeToRemoval(go, 3.0);
  EXPECT_NEAR(took, 1.0, 0.05);  // 1.1 s of blinking, 0.1 s of it already gone
  Frame();
  EXPECT_FALSE(go);
}

TEST_F(RemoveAnimTest, AHitCancelsTheLifespan) {
  RemoveAnim& prop = MakeProp({.justBlink = true, .destroy = true});
  Run(5.0);
  prop.GotHit();
  // This reaches 11 s, past the 10 s or so at which an untouched prop starts to blink out.
  Run(6.0);
  EXPECT_TRUE(prop.gameObject().activeSelf());
  EXPECT_FALSE(prop.hitDone) << "the blink settled and no lifespan came after it";
}

TEST_F(RemoveAnimTest, AReusedPropStandsUpAgainAndShowsOnTheNextFrame) {
  RemoveAnim& prop = MakeProp({});
  Rigidbody* rb = prop.GetComponent<Rigidbody>();
  prop.GotHit();
  Run(1.2);
  ASSERT_FALSE(prop.gameObject().activeSelf());
  // Enabling restores the collider and the body at once, while the renderer stays off until a
  // frame has run.
  prop.gameObject().SetActive(true);
  EXPECT_FALSE(prop.hitDone);
  EXPECT_TRUE(Solid(prop));
  EXPECT_FALSE(rb->isKinematic);
  EXPECT_TRUE(rb->useGravity);
  EXPECT_FALSE(Visible(prop));
  Frame();
  EXPECT_TRUE(Visible(prop));
  prop.GotHit();
  EXPECT_TRUE(prop.hitDone);
}

// Only objects that damage on contact and player clones break a prop.
TEST_F(RemoveAnimTest, OnlyBreakerLayersBreakAPropOnContact) {
  // The other tests call GotHit directly; here the hit has to come from a real contact, which
  // needs the physics world.
  world.AddSystem<PhysicsWorld>();
  struct Case {
    int layer;
    bool breaks;
  };
  for (const Case c : {Case{kDefaultLayer, false}, Case{kPlayerLayer, false},
                       Case{kPropLayer, false}, Case{kHurtLayer, true},
                       Case{kPlayerCloneLayer, true}}) {
    SCOPED_TRACE(c.layer);
    RemoveAnim& prop = MakeProp({});
    // Holds the prop in place, since there is no floor to stop it from falling away from the
    // hammer.
    prop.GetComponent<Rigidbody>()->isKinematic = true;
    prop.origRbKinematicSet = true;
    GameObject& hammer = world.CreateObject("Hammer");
    hammer.SetLayer(c.layer);
    hammer.transform.SetPosition({0, 3, 0});
    hammer.AddComponent<BoxCollider>();
    // The centres start 2.5 apart, so at 10 units a second the hammer arrives within 0.25 s, half
    // of the time run below.
    hammer.AddComponent<Rigidbody>().SetVelocity({0, -10, 0});
    Run(0.5);
    EXPECT_EQ(prop.hitDone, c.breaks);
    world.Destroy(&hammer);
    world.Destroy(&prop.gameObject());
    // Lets both objects go before the next case builds its own in the same place.
    Frame();
  }
}

}  // namespace
}  // namespace pursuit::testing
