// Coins and homing pickups in a small world with ground, physics and a car:
// the hop and the flight into the car, the landing that waits, the minute's
// blink-out, the ground check, and the homing pickup's six seconds.
#include <gtest/gtest.h>

#include "content/items/item_templates.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"
#include "engine/store/prefs.h"
#include "game_scene_fixture.h"
#include "support/run_state_access.h"
#include "world/bonus_artefact.h"
#include "world/coin.h"
#include "world/collision_layers.h"

namespace pursuit::testing {
namespace {

// Drops pickups at chosen distances from a car at the origin and steps frames until they are
// collected, land, blink or vanish. SetUp() adds the physics world before the run starts, then
// lays a ground box whose top is at y = 0 and which reaches 200 units each way, so a spot beyond
// that has nothing under it. The car is a bare object on the player layer that the manager knows
// as its player. DropCoin() gives each test a live coin.
class CoinLife : public GameSceneFixture {
 protected:
  void SetUp() override {
    world.AddSystem<PhysicsWorld>();
    StartRun();
    Prefs::SetInt("TutorialCount", 5);
    GameObject& ground = world.CreateObject("Ground");
    ground.SetLayer(kGroundLayer);
    auto& box = ground.AddComponent<BoxCollider>();
    box.center = {0.f, -0.5f, 0.f};
    box.size = {400.f, 1.f, 400.f};
    GameObject& car = world.CreateObject("Car");
    car.SetLayer(kPlayerLayer);
    gm()->player = &car;
  }
  // Switches the copy on explicitly, so the coin starts its life here whatever state the template
  // was left in.
  Coin& DropCoin(Vec3 at) {
    GameObject* go = world.Instantiate(content::MakeCoin(world), at, kQuatIdentity);
    go->SetActive(true);
    return *go->GetComponent<Coin>();
  }
};

TEST_F(CoinLife, ACoinFliesIntoANearCarAndWaitsForAFarOne) {
  struct Case {
    float distance;
    bool collected;  // within a second
  };
  // 12 and 9 units are in reach and 20 is not. The near case after the far one shows that a
  // waiting coin leaves nothing behind that blocks the next.
  for (const Case c : {Case{12.f, true}, Case{20.f, false}, Case{9.f, true}}) {
    SCOPED_TRACE(c.distance);
    // The count carries over from case to case, so it is compared with its value just before the
    // drop.
    const int coinsBefore = gm()->getCoinCount();
    Coin& coin = DropCoin({c.distance, 0.f, 0.f});
    float top = 0.f;
    for (int i = 0; i < 60; ++i) {
      Frame();
      top = std::max(top, coin.transform().position().y);
    }
    EXPECT_NEAR(top, 6.f, 0.5f) << "it hops 6 units";
    EXPECT_EQ(gm()->getCoinCount() > coinsBefore, c.collected);
    EXPECT_EQ(coin.gameObject().activeSelf(), !c.collected);
    if (!c.collected) {
      EXPECT_TRUE(coin.ready);
      EXPECT_EQ(coin.stage(), Coin::Stage::Landed);
      // Takes the waiting coin out of the world, so it cannot add to the count of the next case.
      coin.gameObject().SetActive(false);
    }
  }
}

TEST_F(CoinLife, AnUncollectedCoinBlinksAndIsGoneAfterAMinute) {
  Coin& coin = DropCoin({30.f, 0.f, 0.f});
  Frames(57 * 60);
  EXPECT_TRUE(coin.gameObject().activeSelf());
  EXPECT_TRUE(coin.gameObject().children().front()->GetComponent<Renderer>()->enabled());
  int toggles = 0;
  bool shown = true;
  // Covers 57 s to about 60.2 s of the coin's life and stops early once it is gone. The renderer
  // was just seen enabled, so shown starts as true and the first switch-off counts.
  for (int i = 0; i < 3 * 60 + 10 && coin.gameObject().activeSelf(); ++i) {
    Frame();
    const bool now = coin.gameObject().children().front()->GetComponent<Renderer>()->enabled();
    toggles += now != shown ? 1 : 0;
    shown = now;
  }
  EXPECT_FALSE(coin.gameObject().activeSelf()) << "gone 60 s after it appeared";
  // Two seconds at 0.1 s each would give 20 changes; 15 leaves room for frame rounding.
  EXPECT_GE(toggles, 15) << "blinking every 0.1 s for its last 2 to 2.4 s";
}

TEST_F(CoinLife, ACoinOverNoGroundVanishesWhenItLands) {
  // The ground ends at x = 200, so at 300 the coin comes down over nothing.
  Coin& coin = DropCoin({300.f, 0.f, 0.f});
  Frames(60);
  EXPECT_FALSE(coin.gameObject().activeSelf());
}

TEST_F(CoinLife, AHomingPickupBlinksAfterFourSecondsAndIsGoneAfterSix) {
  GameObject& holder = world.CreateObject("Tile");
  GameObject& pickup = content::AddHomingPickup(world, holder, 2000.f, 0.f);
  auto* artefact = pickup.GetComponent<BonusArtefact>();
  // 230 frames are about 3.83 s, and the next 20 bring it to 4.17 s, so the two checks enclose the
  // four-second mark. Another 120 end at 6.17 s, just past the pickup's life.
  Frames(3 * 60 + 50);
  EXPECT_FALSE(artefact->warning);
  Frames(20);
  EXPECT_TRUE(artefact->warning);
  Frames(2 * 60);
  EXPECT_FALSE(pickup.activeSelf());
  // Halted chase: gone at once.
  pickup.SetActive(true);
  // Still active after this frame although its six seconds had run out, so switching it on again
  // begins a new life. Without this check the disappearance below would prove nothing.
  Frame();
  ASSERT_TRUE(pickup.activeSelf());
  // The warp zone counts as halted although the run clock keeps going, so this exercises the halt
  // and not a stopped clock.
  EditRun(*gm()).inWarpZone = true;
  Frame();
  EXPECT_FALSE(pickup.activeSelf());
}

}  // namespace
}  // namespace pursuit::testing
