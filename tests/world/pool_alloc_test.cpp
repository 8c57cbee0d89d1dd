// Effects coming and going must not allocate once every copy has been used:
// the pools exist so that a busy chase makes no garbage.
#include "engine/render/camera.h"
#include "allocation_counter.h"
#include "world/pool_fixture.h"

namespace pursuit::testing {
namespace {

using PoolAllocations = PoolWorld;

// About 17 requests a frame spread over every pool, most of them dropped while
// the pools are full, with radar arrows taken by hand as the radar does it.
void Churn(PoolManager& pools, World& world, int frames, int& shown) {
  static int next = 0;
  for (int f = 0; f < frames; ++f) {
    for (int i = 0; i < 17; ++i) {
      const char* name = kPoolNames[next++ % std::size(kPoolNames)];
      const Vec3 at{static_cast<float>(next % 40) - 20.f, 0.f, static_cast<float>(next % 23) - 11.f};
      if (GameObject* go = pools.RespawnPooled(name, at, QuatFromEuler({0, float(next % 360), 0}))) {
        ++shown;
        (void)go;
      }
    }
    if (GameObject* arrow = pools.GetPooled("radar")) {
      arrow->transform.SetPosition({0, 0, 0});
      arrow->SetActive(true);
      ++shown;
    }
    world.Frame(1.0 / 60.0);
  }
}

TEST_F(PoolAllocations, EffectsComingAndGoingAllocateNothingPerFrame) {
  GameObject& cam = world.CreateObject("Main Camera");
  cam.tag = "MainCamera";
  cam.transform.SetPosition({0, 60, 0});
  cam.transform.SetEulerAngles({90, 0, 0});
  cam.AddComponent<Camera>().orthographicSize = 22.f;
  Boot();
  {
    // The counter itself runs in this program.
    StartCountingAllocations();
    ::operator delete(::operator new(sizeof(int)));  // a direct call is never elided
    ASSERT_EQ(StopCountingAllocations(), 1u);
  }
  int shown = 0;
  Churn(pools(), world, 6 * 60, shown);  // every copy used several times over
  shown = 0;
  StartCountingAllocations();
  Churn(pools(), world, 3 * 60, shown);
  const size_t allocations = StopCountingAllocations();
  EXPECT_EQ(allocations, 0u);
  EXPECT_GT(shown, 3 * 60) << "effects really came and went while counting";
}

// The first use of each copy counts as much as the later ones: a blast in the
// middle of a chase may be the first for its copy (a mesh, particles and glows
// to build), and its room comes with the copy, when the pool is made.
TEST_F(PoolAllocations, EveryCopysFirstUseAllocatesNothing) {
  Boot();
  auto playOut = [&](GameObject& go, float x) {
    go.transform.SetPosition({x, 0.f, 0.f});
    go.SetActive(true);
    Run(2.0);
    go.SetActive(false);  // radar arrows do not go back by themselves
  };
  // One more of each kind played through first, so that the engine's lists of
  // live components, renderers and timers have room for one effect at a time.
  for (const char* name : kPoolNames) {
    GameObject* extra = world.Instantiate(*pools().pool(name)->pooledObj[0].get());
    playOut(*extra, 0.f);
    world.Destroy(extra);
  }
  Frame();
  int used = 0;
  StartCountingAllocations();
  for (const char* name : kPoolNames) {
    for (const ObjectRef& ref : pools().pool(name)->pooledObj) {
      ASSERT_FALSE(ref->activeSelf());
      playOut(*ref.get(), static_cast<float>(used % 7));
      ++used;
    }
  }
  const size_t allocations = StopCountingAllocations();
  EXPECT_EQ(allocations, 0u);
  int copies = 0;
  for (const char* name : kPoolNames) copies += Size(name);
  EXPECT_EQ(used, copies);
}

}  // namespace
}  // namespace pursuit::testing
