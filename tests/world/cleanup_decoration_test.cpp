// Clean-up takes away the right objects and leaves the rest: pursuers far from
// the player or out of sight after being seen, short-lived objects after their
// span (of game time, or of real time through a pause). Decoration draws from
// the world's seeded generator: the same seed dresses the same way.
#include <gtest/gtest.h>

#include <set>

#include "allocation_counter.h"
#include "engine/core/world.h"
#include "game/game_scene_fixture.h"
#include "support/run_state_access.h"
#include "vehicles/my_collision.h"
#include "world/destroy_distant.h"
#include "world/destroy_invisible.h"
#include "world/disable_soon.h"
#include "world/object_destroyer.h"
#include "world/random_decoration.h"

namespace pursuit {
namespace {

class CleanupWorld : public testing::GameSceneFixture {
 protected:
  void SetUp() override {
    StartRun();
    GameObject& car = world.CreateObject("PlayerStandIn");
    car.transform.SetPosition({0.f, 0.f, 0.f});
    gm()->player = &car;
  }
  GameObject& Pursuer(Vec3 at) {
    GameObject& go = world.CreateObject("Pursuer");
    // Stays inactive until it has its place and both components, so it never goes live at the
    // origin or with countCrash at its default.
    go.SetActive(false);
    go.transform.SetPosition(at);
    go.AddComponent<MyCollision>().countCrash = false;
    go.AddComponent<DestroyDistant>();
    go.SetActive(true);
    return go;
  }
  void Run(double seconds) {
    // The 1e-9 absorbs rounding in the summed t, which could otherwise fall just short of the
    // target and add a frame: 1.9 s is 114 frames.
    for (double t = 0.0; t < seconds - 1e-9; t += 1.0 / 60.0) Frame();
  }
};

TEST_F(CleanupWorld, APursuerBeyondSeventyOneUnitsGoesAtItsNextCheckAndNearerOnesStay) {
  struct Case {
    Vec3 at;
    bool kept;
  };
  // In squared distance the cases are 5041, 4900, 5000, 5101 and 400: 5000 (about 70.71 units) is
  // kept and 5041 is not.
  const Case cases[] = {{{71.f, 0.f, 0.f}, false},
                        {{70.f, 0.f, 0.f}, true},
                        {{50.f, 0.f, 50.f}, true},  // exactly the limit
                        {{51.f, 0.f, 50.f}, false},
                        {{0.f, 0.f, -20.f}, true}};
  std::vector<GameObject*> cars;
  for (const Case& c : cases) cars.push_back(&Pursuer(c.at));
  // The two runs bracket the check: nothing is marked by 1.9 s, and the far ones are by 2.1 s.
  Run(1.9);
  for (GameObject* car : cars) EXPECT_FALSE(car->GetComponent<MyCollision>()->isDone);
  Run(0.2);
  for (size_t i = 0; i < cars.size(); ++i) {
    EXPECT_EQ(!cars[i]->GetComponent<MyCollision>()->isDone, cases[i].kept) << i;
  }
}

TEST_F(CleanupWorld, NoCheckOutsideARunInProgress) {
  GameObject& car = Pursuer({200.f, 0.f, 0.f});
  EditRun(*gm()).gameOver = true;
  // Longer than the 2.1 s within which the test above sees a check, so at 200 units only gameOver
  // can be what keeps this car.
  Run(2.5);
  EXPECT_FALSE(car.GetComponent<MyCollision>()->isDone);
}

TEST_F(CleanupWorld, OffScreenRemovalNeedsASightingFirst) {
  GameObject& car = world.CreateObject("Pursuer");
  car.AddComponent<MyCollision>().countCrash = false;
  auto& invisible = car.AddComponent<DestroyInvisible>();
  invisible.OnBecameInvisible();
  EXPECT_FALSE(car.GetComponent<MyCollision>()->isDone) << "never seen: kept";
  invisible.OnBecameVisible();
  invisible.OnBecameInvisible();
  EXPECT_TRUE(car.GetComponent<MyCollision>()->isDone);
}

TEST(ObjectDestroyer, EachReuseWithRandomizeEndsNoLaterThanTheLast) {
  World world{11};
  GameObject& go = world.CreateObject("Spark");
  // Inactive while the component is added, so the starting lifespan can be read before the first
  // activation changes it.
  go.SetActive(false);
  auto& d = go.AddComponent<ObjectDestroyer>();
  d.randomize = true;
  float last = d.lifespan;
  for (int life = 0; life < 8; ++life) {
    go.SetActive(true);
    EXPECT_LE(d.lifespan, last);
    EXPECT_GE(d.lifespan, last * 0.5f);
    last = d.lifespan;
    int frames = 0;
    // The cap of 1000 frames, 10 s, ends the loop if the object never switches itself off.
    while (go.activeSelf() && frames < 1000) {
      world.Frame(0.01);
      ++frames;
    }
    EXPECT_NEAR(frames * 0.01, d.lifespan, 0.02);
  }
  // A lifespan that never changed would pass both bounds in the loop; ending below 1.71 s shows
  // that it really shrinks.
  EXPECT_LT(last, 1.9f * 0.9f);
}

TEST(ObjectDestroyer, DeactivationCancelsThePendingEnd) {
  World world;
  GameObject& go = world.CreateObject("Spark");
  go.AddComponent<ObjectDestroyer>().lifespan = 1.f;
  for (int i = 0; i < 50; ++i) world.Frame(0.01);
  go.SetActive(false);
  go.SetActive(true);
  // Now 1.3 s after the first start but only 0.8 s into the second life, so an end left over from
  // the first would show here.
  for (int i = 0; i < 80; ++i) world.Frame(0.01);
  EXPECT_TRUE(go.activeSelf()) << "the first life's end was cancelled";
  for (int i = 0; i < 30; ++i) world.Frame(0.01);
  EXPECT_FALSE(go.activeSelf());
}

TEST(DisableSoon, EndsAfterAQuarterSecondOfRealTimeEvenWhilePaused) {
  World world;
  world.time().SetTimeScale(0.f);
  GameObject& go = world.CreateObject("Flash");
  go.AddComponent<DisableSoon>();
  // Game time stands still at scale 0, so only real time can count: 0.2 s here is short of the
  // quarter second, and ten more frames make 0.3 s.
  for (int i = 0; i < 20; ++i) world.Frame(0.01);
  EXPECT_TRUE(go.activeSelf());
  for (int i = 0; i < 10; ++i) world.Frame(0.01);
  EXPECT_FALSE(go.activeSelf());
}

// Decorates a row of copies and returns what each drew.
struct Dressing {
  std::vector<Vec3> places;
  std::vector<Quat> turns;
  std::vector<const Texture*> textures;
  std::vector<const Mesh*> meshes;
};
Dressing Dress(uint64_t seed) {
  World world{seed};
  // Static, so every call offers the same addresses to draw from and the raw pointers returned
  // stay valid after the local world is gone.
  static const std::vector<TexturePtr> textures{std::make_shared<Texture>(1, 1),
                                                std::make_shared<Texture>(1, 1),
                                                std::make_shared<Texture>(1, 1)};
  static const std::vector<MeshPtr> meshes{std::make_shared<Mesh>(), std::make_shared<Mesh>(),
                                           std::make_shared<Mesh>()};
  GameObject& tmpl = world.CreateTemplate("Prop");
  tmpl.AddComponent<MeshRenderer>();
  tmpl.AddComponent<RandomTex>().textures = textures;
  tmpl.AddComponent<RandomMesh>().meshes = meshes;
  auto& rot = tmpl.AddComponent<RandomRot>();
  rot.x = true;
  auto& circle = tmpl.AddComponent<PlaceOnCircle>();
  circle.origo = {5.f, 2.f, -3.f};
  circle.radius = 40;
  Dressing d;
  for (int i = 0; i < 12; ++i) {
    GameObject* copy = world.Instantiate(tmpl);
    // Read with no frame in between, so each copy must have drawn its dressing by the time
    // Instantiate returns.
    d.places.push_back(copy->transform.position());
    d.turns.push_back(copy->transform.rotation());
    auto* r = copy->GetComponent<MeshRenderer>();
    d.textures.push_back(r->material().mainTexture.get());
    d.meshes.push_back(r->mesh.get());
  }
  return d;
}

TEST(RandomDecoration, TheSameSeedDressesTheSameAndAnotherSeedDiffers) {
  const Dressing a = Dress(21), b = Dress(21), c = Dress(22);
  EXPECT_EQ(a.places, b.places);
  EXPECT_EQ(a.turns, b.turns);
  EXPECT_EQ(a.textures, b.textures);
  EXPECT_EQ(a.meshes, b.meshes);
  EXPECT_NE(a.places, c.places);
  for (const Vec3 p : a.places) {
    // The circle lies flat around origo (5, 2, -3): a copy at x = 45, z = -3 gives (40, 0), length
    // 40, and its height stays 2.
    EXPECT_NEAR(glm::length(Vec2(p.x - 5.f, p.z + 3.f)), 40.f, 1e-3f);
    EXPECT_FLOAT_EQ(p.y, 2.f);
  }
  for (const Texture* t : a.textures) EXPECT_NE(t, nullptr);
  for (const Mesh* m : a.meshes) EXPECT_NE(m, nullptr);
}

TEST(RandomDecoration, ARandomTexWithoutTexturesRemovesItself) {
  World world;
  GameObject& go = world.CreateObject("Prop");
  go.AddComponent<MeshRenderer>();
  go.AddComponent<RandomTex>();
  world.Frame(0.01);
  EXPECT_EQ(go.GetComponent<RandomTex>(), nullptr);
}

TEST_F(CleanupWorld, RandomPaintDrawsFromTheGameManagersPaints) {
  gm()->maalit = {std::make_shared<Texture>(1, 1), std::make_shared<Texture>(1, 1)};
  GameObject& go = world.CreateObject("Car");
  auto& r = go.AddComponent<MeshRenderer>();
  go.AddComponent<RandomPaint>();
  // No frame has run, so the paint has to be chosen as the component is added, which is why maalit
  // is filled first.
  const Texture* t = r.material().mainTexture.get();
  EXPECT_TRUE(t == gm()->maalit[0].get() || t == gm()->maalit[1].get());
}

// A painted prop on a stage tile is copied when the stage is laid and first shown
// mid-chase: the copy brings its own material, so the paint costs no allocation then.
TEST_F(CleanupWorld, APaintedCopyIsRepaintedEachTimeItShowsWithoutAllocating) {
  gm()->maalit = {std::make_shared<Texture>(1, 1), std::make_shared<Texture>(1, 1)};
  GameObject& tmpl = world.CreateTemplate("ParkedCar");
  tmpl.AddComponent<MeshRenderer>();
  tmpl.AddComponent<RandomPaint>();
  // Copied into a stored tile that is laid only later.
  auto storedCopy = [&](const char* tile) {
    GameObject& stored = world.CreateObject(tile);
    // Hidden before the copy goes in, so the copy is first shown when the tile is.
    stored.SetActive(false);
    world.Instantiate(tmpl, &stored);
    return &stored;
  };
  // The world's own lists settle over the showings of another tile.
  GameObject* other = storedCopy("OtherTile");
  for (bool on : {true, false, true, false}) {
    other->SetActive(on);
    world.Frame(0.02);
  }
  GameObject* tile = storedCopy("Tile");
  // The tile is still inactive, so the lookup has to include inactive objects.
  auto& r = *tile->GetComponentInChildren<MeshRenderer>(true);
  std::set<const Texture*> seen;
  for (int i = 0; i < 20; ++i) {
    // Only the activation is counted; the insert into the set allocates on its own and stays
    // outside.
    testing::StartCountingAllocations();
    tile->SetActive(true);
    const size_t allocs = testing::StopCountingAllocations();
    EXPECT_EQ(allocs, 0u) << "showing " << i;
    seen.insert(r.material().mainTexture.get());
    world.Frame(0.02);
    tile->SetActive(false);
    world.Frame(0.02);
  }
  EXPECT_EQ(seen.size(), 2u) << "both paints come up over twenty showings";
  // With a material of its own, repainting the copy cannot change the template or its other
  // copies.
  EXPECT_NE(r.sharedMaterial, tmpl.GetComponent<MeshRenderer>()->sharedMaterial);
}

}  // namespace
}  // namespace pursuit
