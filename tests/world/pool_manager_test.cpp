// The named pools: fixed sizes, first free copy in list order, dropped requests
// when every copy is busy, reuse of returned copies, Reset, and one manager only.
#include <map>

#include "world/pool_fixture.h"

namespace pursuit::testing {
namespace {

using PoolManagerTest = PoolWorld;

// Boot builds the real pools through content::CreatePoolManager and runs one frame, so the sizes
// checked are those the game gets. The table also covers "pickup" and "itemWearOff", which
// kPoolNames leaves out.
TEST_F(PoolManagerTest, EveryPoolHasItsFixedNumberOfInactivePersistentCopies) {
  Boot();
  const std::map<std::string, int> sizes = {
      {"explosionMedium", 9}, {"explosionLarge", 9},  {"flash", 15},       {"flashLarge", 8},
      {"ghostExplosion", 8},  {"debrisExplosion", 8}, {"iceExplosion", 3}, {"fire", 8},
      {"radar", 12},          {"turbolane", 3},       {"pillar", 9},       {"pickup", 4},
      {"itemWearOff", 2}};
  int total = 0;
  for (const auto& [name, count] : sizes) {
    SCOPED_TRACE(name);
    // Stops here on a missing pool, because the loop below dereferences it; Size and Busy would
    // merely give -1.
    ASSERT_NE(pools().pool(name), nullptr);
    EXPECT_EQ(Size(name), count);
    EXPECT_EQ(Busy(name), 0);
    for (const ObjectRef& ref : pools().pool(name)->pooledObj) {
      ASSERT_TRUE(ref);
      EXPECT_TRUE(ref->persistent());
      EXPECT_FALSE(ref->isTemplate());
    }
    total += count;
  }
  // The loop sees only names in the table, so this count is what catches a pool added without an
  // entry here. A new pool or a changed size also shifts the total of 98.
  EXPECT_EQ(pools().poolerit.size(), sizes.size());
  EXPECT_EQ(total, 98);
  // Named after the template with the index appended.
  const auto& flashes = pools().pool("flash")->pooledObj;
  EXPECT_EQ(flashes.front()->name, "Flash0");
  EXPECT_EQ(flashes.back()->name, "Flash14");
}

TEST_F(PoolManagerTest, ASixteenthFlashIsDroppedUntilOneOfTheFifteenEnds) {
  Boot();
  // No frame runs between these requests, so no flash can end by itself: all fifteen copies, at x
  // = 0 to 14, are still busy when the sixteenth is asked for.
  for (int i = 0; i < 15; ++i) EXPECT_NE(pools().RespawnPooled("flash", {float(i), 0, 0}), nullptr);
  const size_t objects = world.objectCount();
  EXPECT_EQ(pools().RespawnPooled("flash", {99, 0, 0}), nullptr);
  EXPECT_EQ(Busy("flash"), 15);
  EXPECT_EQ(world.objectCount(), objects) << "a burst must not create copies";
  EXPECT_EQ(pools().GetPooled("flash"), nullptr);

  // One ends (here by being switched off); the next request gets exactly that copy.
  GameObject* seventh = pools().pool("flash")->pooledObj[6].get();
  seventh->SetActive(false);
  GameObject* again = pools().RespawnPooled("flash", {42, 0, 7});
  EXPECT_EQ(again, seventh);
  EXPECT_TRUE(again->activeSelf());
  EXPECT_EQ(again->transform.position(), Vec3(42, 0, 7));
}

TEST_F(PoolManagerTest, RequestsTakeTheFirstFreeCopyAndPlaceIt) {
  Boot();
  const auto& copies = pools().pool("pillar")->pooledObj;
  const Quat turn = QuatFromEuler({0, 90, 0});
  GameObject* first = pools().RespawnPooled("pillar", {1, 0, 2}, turn);
  EXPECT_EQ(first, copies[0].get());
  // The absolute value is needed because q and -q are the same rotation; a dot product near 1 or
  // -1 both mean the copy was turned as asked.
  EXPECT_GT(std::abs(glm::dot(first->transform.rotation(), turn)), 1.f - 1e-5f);
  GameObject* second = pools().RespawnPooled("pillar", {3, 0, 4});
  EXPECT_EQ(second, copies[1].get());
  first->SetActive(false);
  // Copy 0 is free again while copy 1 is still busy, so the search from the front gives copy 0
  // rather than the untouched copy 2.
  EXPECT_EQ(pools().RespawnPooled("pillar", {5, 0, 6}), copies[0].get());
}

TEST_F(PoolManagerTest, GetPooledHandsOutAFreeCopyWithoutTouchingIt) {
  Boot();
  GameObject* arrow = pools().GetPooled("radar");
  ASSERT_NE(arrow, nullptr);
  EXPECT_FALSE(arrow->activeSelf());
  EXPECT_EQ(pools().GetPooled("radar"), arrow) << "still free until the caller activates it";
  arrow->SetActive(true);
  EXPECT_NE(pools().GetPooled("radar"), arrow);
}

TEST_F(PoolManagerTest, UnknownNamesDoNothing) {
  Boot();
  const size_t objects = world.objectCount();
  EXPECT_EQ(pools().RespawnPooled("jumpImpact", {0, 0, 0}), nullptr);
  EXPECT_EQ(pools().RespawnPooled("", {0, 0, 0}, kQuatIdentity), nullptr);
  EXPECT_EQ(pools().GetPooled("Flash"), nullptr) << "names are exact";
  EXPECT_EQ(world.objectCount(), objects);
}

TEST_F(PoolManagerTest, ResetSendsEveryCopyOfEveryPoolBack) {
  Boot();
  for (const char* name : kPoolNames) {
    // Three requests use up the pools of three ("iceExplosion", "turbolane") and leave the larger
    // ones partly busy. Of the 12 radar copies some stay free, so the GetPooled call below can be
    // dereferenced.
    for (int i = 0; i < 3; ++i) pools().RespawnPooled(name, {0, 0, 0});
  }
  // A radar arrow taken and activated by hand is busy too.
  pools().GetPooled("radar")->SetActive(true);
  Frame();
  pools().Reset();
  for (const char* name : kPoolNames) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Busy(name), 0);
  }
  // And they come straight back into use.
  EXPECT_NE(pools().RespawnPooled("explosionLarge", {0, 0, 0}), nullptr);
}

TEST_F(PoolManagerTest, PoolsSurviveSceneLoadsAndASecondManagerRemovesItself) {
  world.scenes().Register("other", [](World& w) { w.CreateObject("Scenery"); });
  Boot();
  PoolManager* first = &pools();
  pools().RespawnPooled("fire", {0, 0, 0});
  // Counted with the pools built and one fire burning, as the baseline for the check after the
  // load.
  const size_t objects = world.objectCount();
  ASSERT_TRUE(world.LoadSceneNow("other"));
  Frame();
  content::CreatePoolManager(world);  // the boot scene visited again: nothing new
  GameObject& extra = world.CreateObject("Second");
  extra.AddComponent<PoolManager>();
  // Gives the surplus manager a frame to be gone before the lookups below.
  Frame();
  EXPECT_EQ(PoolManager::Instance(), first);
  EXPECT_EQ(world.Find("Second"), nullptr);
  EXPECT_EQ(Size("fire"), 8);
  // Had the second CreatePoolManager call built its own pools, their copies would show up in this
  // count.
  EXPECT_EQ(world.objectCount(), objects + 1) << "the scenery in, the second manager out";
  EXPECT_EQ(Busy("fire"), 1) << "a pooled effect keeps going over a scene load";
}

TEST_F(PoolManagerTest, APoolWithoutATemplateIsSkipped) {
  GameObject& go = world.CreateObject("Pools");
  // Kept inactive until its template is set, because the pools are built on activation: the size
  // is checked right after SetActive, with no frame between. Boot is not called, since a manager
  // already present would make this one remove itself.
  go.SetActive(false);
  auto& pm = go.AddComponent<PoolManager>();
  pm.flash = &content::effects::MakeFlash(world);
  go.SetActive(true);
  EXPECT_EQ(pm.poolerit.size(), 1u);
  EXPECT_NE(pm.RespawnPooled("flash", {0, 0, 0}), nullptr);
  EXPECT_EQ(pm.RespawnPooled("explosionMedium", {0, 0, 0}), nullptr);
  // Nothing is checked afterwards; the call itself shows that Reset copes with a manager holding a
  // single pool.
  pm.Reset();
}

}  // namespace
}  // namespace pursuit::testing
