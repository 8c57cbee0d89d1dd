// The pools and lifetime components as the game scene sees them: runs start and
// restart with every pooled effect cleared; objects that leave something behind
// do so only during a run; real-time and on-disable removal.
#include "content/effects/effect_templates.h"
#include "engine/render/render_system.h"
#include "engine/store/prefs.h"
#include "game/game_scene_fixture.h"
#include "support/run_state_access.h"
#include "world/destroy_delay_paused.h"
#include "world/pool_manager.h"
#include "world/reset_on_load.h"
#include "world/spawn_on_disable.h"

namespace pursuit::testing {
namespace {

// A game scene with pools, in which tests move through menus, run and game over and count the
// pooled copies in use.
class PoolRunHooks : public GameSceneFixture {
 protected:
  PoolRunHooks() { world.AddSystem<RenderSystem>(world); }
  void BootWithPools() {
    Boot();
    // The pools are created before the game loads, and pools() relies on them because it
    // dereferences the instance unchecked.
    content::CreatePoolManager(world);
    LoadGame();
    Frame();
  }
  PoolManager& pools() { return *PoolManager::Instance(); }
  // Copies in use are those made minus those free: three made with two free gives 1.
  int Busy(const char* name) {
    const Pooleri* p = pools().pool(name);
    return static_cast<int>(p->pooledObj.size()) - p->freeCount();
  }
  // Returns an active object, so the test's own SetActive(false) is what sets off the spawn, at
  // the position given here.
  GameObject& Leaver(bool defaultExplosion = false, GameObject* spawn = nullptr) {
    GameObject& go = world.CreateObject("Leaver");
    auto& s = go.AddComponent<SpawnOnDisable>();
    s.useDefaultExplosion = defaultExplosion;
    s.spawnTemplate = spawn;
    go.transform.SetPosition({3, 0, 4});
    return go;
  }
};

TEST_F(PoolRunHooks, StartingARunClearsThePools) {
  BootWithPools();
  pools().RespawnPooled("pillar", {0, 0, 0});
  // GetPooled leaves activation to the caller, so copies taken in either way must be cleared.
  pools().GetPooled("radar")->SetActive(true);
  gm()->CarSelectionDone();
  ASSERT_TRUE(gm()->run().gameStarted);
  EXPECT_EQ(Busy("pillar"), 0);
  EXPECT_EQ(Busy("radar"), 0);
}

TEST_F(PoolRunHooks, RestartingClearsThePools) {
  BootWithPools();
  gm()->CarSelectionDone();
  Frames(5);
  // Spawned after the run has begun, because starting a run clears the pools too and would hide
  // what Restart does.
  pools().RespawnPooled("explosionLarge", {0, 0, 0});
  pools().RespawnPooled("fire", {0, 0, 0});
  Prefs::SetInt("FirstBootDone", 1);
  gm()->Restart();
  EXPECT_EQ(Busy("explosionLarge"), 0);
  EXPECT_EQ(Busy("fire"), 0);
}

TEST_F(PoolRunHooks, ASceneWithResetOnLoadClearsThePoolsAsItStarts) {
  BootWithPools();
  pools().RespawnPooled("flash", {0, 0, 0});
  world.CreateObject("Reset").AddComponent<ResetOnLoad>();
  // Adding the component clears nothing yet; that happens in the frame that follows.
  EXPECT_EQ(Busy("flash"), 1);
  Frame();
  EXPECT_EQ(Busy("flash"), 0);
}

TEST_F(PoolRunHooks, SpawnOnDisableLeavesAFlashOnlyDuringARun) {
  BootWithPools();
  // In the menus: nothing.
  Leaver().SetActive(false);
  EXPECT_EQ(Busy("flash"), 0);
  gm()->CarSelectionDone();
  ASSERT_TRUE(gm()->run().gameStarted);
  GameObject& leaver = Leaver();
  leaver.SetActive(false);
  ASSERT_EQ(Busy("flash"), 1);
  EXPECT_EQ(pools().pool("flash")->pooledObj[0]->transform.position(), Vec3(3, 0, 4));
  // After game over: nothing again.
  pools().Reset();
  // Only gameOver is changed, so a run that has started but is over must also leave nothing.
  EditRun(*gm()).gameOver = true;
  // The object has to be active again, or the next SetActive(false) would change nothing.
  leaver.SetActive(true);
  leaver.SetActive(false);
  EXPECT_EQ(Busy("flash"), 0);
}

TEST_F(PoolRunHooks, SpawnOnDisableCopiesItsOwnTemplateAndWakesIt) {
  BootWithPools();
  gm()->CarSelectionDone();
  GameObject& shard = world.CreateTemplate("Shard");
  // With the template inactive, an active copy shows that the spawner woke it.
  shard.SetActive(false);
  Leaver(false, &shard).SetActive(false);
  GameObject* copy = world.Find("Shard");
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_EQ(copy->transform.position(), Vec3(3, 0, 4));
  EXPECT_EQ(Busy("flash"), 0) << "its own template instead of the flash";
}

TEST_F(PoolRunHooks, RemoveOnDisableDestroysItsObject) {
  BootWithPools();
  GameObject& go = world.CreateObject("Temp");
  go.AddComponent<RemoveOnDisable>();
  ObjectRef ref = &go;
  // A frame while still enabled shows that only disabling removes the object.
  Frame();
  ASSERT_TRUE(ref);
  go.SetActive(false);
  Frame();
  EXPECT_FALSE(ref);
}

TEST_F(PoolRunHooks, DestroyDelayPausedEndsInRealTimeThroughAPause) {
  BootWithPools();
  // Game time stands still from here, so the removal can only come from real time.
  world.time().SetTimeScale(0.f);
  GameObject& go = world.CreateObject("Popup");
  go.AddComponent<DestroyDelayPaused>();
  ObjectRef ref = &go;
  Frames(45);  // 0.75 s
  EXPECT_TRUE(ref);
  // The popup is still there after 45 frames, 0.75 s, and must be gone after 50, about 0.83 s.
  Frames(5);
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace pursuit::testing
