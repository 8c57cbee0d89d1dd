// Powerups and coins: the shuffled table, the dropped-coin pool, picking a
// powerup, firing it, the run-down of a timed one on the powerup bar and its
// wear-off, the wandering coins, and the medkit's hit point.
#include <algorithm>

#include "audio/sound_manager.h"
#include "effects/auto_jump.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"
#include "engine/store/prefs.h"
#include "game/developer_powerup.h"
#include "game/game_manager.h"
#include "progress/my_utils.h"
#include "progress/pref_keys.h"
#include "vehicles/my_collision.h"
#include "vehicles/shake.h"
#include "world/collision_layers.h"
#include "world/one_use_effect.h"
#include "world/pool_manager.h"

namespace pursuit {

namespace {

constexpr float kPickBannerSeconds = 1.2f;
constexpr float kMedkitBannerSeconds = 2.f;
constexpr float kTutorialSlowMotion = 3.f;
// The guide and its slow motion come with the first picks; firing counts up to
// five and stops there.
constexpr int kTutorialPicks = 1;
constexpr int kTutorialCountMax = 5;
constexpr float kFireShakePower = 0.8f, kFireShakeSeconds = 0.5f;

void Pooled(const char* name, Vec3 at) {
  if (PoolManager* pools = PoolManager::Instance()) pools->RespawnPooled(name, at);
}

}  // namespace

// --- the table and the pool ------------------------------------------------------------

void GameManager::StartItems() {
  // The run's powerup state was reset with the rest of the run (GameStart).
  StartEffects();
  run_.wanderingPowerups.reserve(16);
  CreatePool();
  CreateItems();
  // The developer's powerup comes with every run, as if just picked.
  if (const DeveloperPowerup* dev = world().system<DeveloperPowerup>(); dev && dev->index >= 0) {
    const auto& list = run_.itemList;
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i].index == dev->index) CarryItem(static_cast<int>(i), playerPos());
    }
  }
  if (run_.itemPicked) ShowItemInfo();
}

void GameManager::CreateItems() {
  if (run_.itemsCreated) return;
  run_.itemsCreated = true;
  run_.itemList = MakeItemTable(bulletTimeScale);
  MyUtils::Shuffled(run_.itemList, world().random());
}

void GameManager::CreatePool() {
  if (!useItems || !pooledItems.empty()) return;
  const GameObject* coin = item.get();
  if (!coin) return;
  busy = true;
  PhysicsWorld* physics = PhysicsWorld::Of(world());
  for (int i = 0; i < pooledAmount; ++i) {
    GameObject* copy = world().Instantiate(*coin, Vec3{0.f}, kQuatIdentity);
    if (!copy) continue;
    copy->SetActive(false);
    // Its body now, not when the first coin drops in the middle of a chase.
    if (physics) physics->Prepare(*copy);
    pooledItems.emplace_back(copy);
  }
  busy = false;
}

GameObject* GameManager::GetPooledItem() const {
  if (!useItems) return nullptr;
  for (const ObjectRef& r : pooledItems) {
    if (GameObject* go = r.get(); go && !go->activeSelf()) return go;
  }
  return nullptr;
}

// --- coins ------------------------------------------------------------------------------

void GameManager::SpawnItem(Vec3 position) {
  if (useCoinBasedItems) return;
  if (gameTime() < run_.nextItemPossibleAt || !useItems) return;
  const Vec3 car = getPlayerPos();
  const float dx = position.x - car.x, dy = position.y - car.y, dz = position.z - car.z;
  if (dx * dx + dy * dy + dz * dz < kNoDropRadius2) return;
  GameObject* coin = GetPooledItem();
  if (!coin) return;
  coin->transform.SetPosition({position.x, 0.f, position.z});
  coin->SetActive(true);
  run_.nextItemPossibleAt = gameTime() + kItemGap;
}

void GameManager::CollectCoin() {
  if (run_.gameOver) return;
  ++run_.currentCoins;
  ItemPicked(getPlayerPos());
}

void GameManager::SpawnCoinBasedItem() {
  if (!useCoinBasedItems || !useItems) return;
  ItemPicked(getPlayerPos());
}

void GameManager::AddWanderingPowerup(GameObject& coin) {
  auto& list = run_.wanderingPowerups;
  for (const ObjectRef& r : list) {
    if (r.get() == &coin) return;
  }
  list.emplace_back(&coin);
}

void GameManager::RemoveWanderingPowerup(const GameObject& coin) {
  auto& list = run_.wanderingPowerups;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const ObjectRef& r) { return !r || r.get() == &coin; }),
             list.end());
}

void GameManager::DestroyAllWanderingPowerups() {
  // The coins take themselves off the list as they go: walk a copy.
  const std::vector<ObjectRef> coins = run_.wanderingPowerups;
  for (const ObjectRef& r : coins) {
    if (GameObject* go = r.get()) go->SetActive(false);
  }
}

// --- picking ------------------------------------------------------------------------------

void GameManager::ItemPicked(Vec3 position) {
  const int count = static_cast<int>(run_.itemList.size());
  if (count == 0) return;
  int next = run_.currentItem + 1;
  if (next >= count) next = 0;
  CarryItem(next, position);
}

void GameManager::CarryItem(int position, Vec3 at) {
  run_.nextItemPossibleAt = gameTime() + kItemGap;
  if (Prefs::GetInt(pref::kTutorialCount) <= kTutorialPicks && !run_.gameOver) {
    ForBothCanvases([](CanvasMenu& c) { c.ItemGuide(true); });
    BulletTime(kTutorialSlowMotion);
  }
  ForBothCanvases([](CanvasMenu& c) { c.SetItemNameTitle(""); });
  run_.itemPicked = true;
  run_.currentItem = position;
  const std::string& name = getCurrentItemName();
  ForBothCanvases([&](CanvasMenu& c) { c.SetItemPickedName(name); });
  Pooled("pickup", at);
  NameTimer(name, kPickBannerSeconds);
  ++run_.itemsPickedThisRound;
  ForBothCanvases([&](CanvasMenu& c) { c.UpdateItemName(name); });
}

const std::string& GameManager::getCurrentItemName() const {
  static const std::string kNone;
  const auto& list = run_.itemList;
  const int i = run_.currentItem;
  if (i < 0 || i >= static_cast<int>(list.size())) return kNone;
  return list[static_cast<size_t>(i)].nickname;
}

int GameManager::getCarriedItemIndex() const {
  const auto& list = run_.itemList;
  const int i = run_.currentItem;
  if (!run_.itemPicked || i < 0 || i >= static_cast<int>(list.size())) return -1;
  return list[static_cast<size_t>(i)].index;
}

void GameManager::ShowItemInfo() {
  const std::string& name = getCurrentItemName();
  ForBothCanvases([&](CanvasMenu& c) {
    c.ItemGuide(true);
    c.SetItemPickedName(name);
  });
}

void GameManager::HideItemInfo() {
  ForBothCanvases([](CanvasMenu& c) { c.ItemGuide(false); });
}

// --- firing ---------------------------------------------------------------------------------

void GameManager::ItemActivated() {
  // The time mode puts its own scale back on the next frame.
  world().time().SetTimeScale(1.f);
  run_.nextItemPossibleAt = gameTime() + kItemGap;
  const int tutorial = Prefs::GetInt(pref::kTutorialCount);
  if (tutorial < kTutorialCountMax) Prefs::SetInt(pref::kTutorialCount, tutorial + 1);
  const auto& list = run_.itemList;
  const int at = run_.currentItem;
  if (!run_.itemPicked || run_.gameOver || at < 0 || at >= static_cast<int>(list.size())) {
    if (SoundManager* sound = SoundManager::Instance()) sound->Honk();
    return;
  }
  run_.itemPicked = false;
  HideItemInfo();
  ItemWearOffSilent();
  if (Shake* shake = cameraShake.get()) shake->ShakeMe(kFireShakePower, kFireShakeSeconds);
  const BonusItem& fired = list[static_cast<size_t>(at)];
  if (fired.duration > 0.f) {
    run_.durationMax = run_.durationLeft = fired.duration;
    run_.itemActive = true;
    WarpDriveFX(true);
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->AnnounceItemName(fired.index);
  ++run_.itemsFired;
  ItemSettings(fired.index);
}

// --- the run-down and the wear-off ------------------------------------------------------------

float GameManager::getDurationPercent() const {
  if (run_.durationLeft > 0.f && run_.durationMax > 0.f) {
    return run_.durationLeft / run_.durationMax;
  }
  return 0.f;
}

void GameManager::SetItemBar(float width) {
  ForBothCanvases([&](CanvasMenu& c) { c.SetItemBarScale(width, 1.f, 1.f); });
}

void GameManager::ItemClockStep() {
  if (run_.durationLeft > 0.f) {
    run_.durationLeft -= world().time().deltaTime();
    SetItemBar(run_.durationLeft > 0.f ? run_.durationLeft / run_.durationMax : 0.f);
    RadarStep();
    return;
  }
  ItemWearOff();
}

void GameManager::ItemWearOff() {
  if (!run_.itemActive) return;
  ItemWearOffSilent();
  Pooled("itemWearOff", playerPos());
}

void GameManager::ItemWearOffSilent() {
  // Whatever hid the car shows it again, and a transformer body goes.
  PlayerVisibility(true);
  TrailVisibility(true);
  DestroyTransformer();
  if (!run_.itemActive) return;
  run_.itemActive = false;
  run_.currentActiveItem = -1;
  run_.durationMax = run_.durationLeft = 0.f;
  SetItemBar(0.f);
  // Flags, god mode (with its puff at the car), radar and the car's own skin.
  EndTimedEffects();
  // A car in the middle of an auto jump stays on the air layer until it lands
  // (the jump puts it back then): on its own layer in mid-air it came down
  // through the ground and was out of the chase for the rest of the run.
  if (GameObject* car = player.get()) {
    const pursuit::AutoJump* jump = car->GetComponent<pursuit::AutoJump>();
    if (!jump || !jump->jumpingBusy) car->SetLayer(kPlayerLayer);
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->PitchAll(1.f);
  WarpDriveFX(false);
}

// --- medkits -------------------------------------------------------------------------------------

void GameManager::MedkitPicked(Vec3 position) {
  Pooled("pickup", position);
  NameTimer("HP +1", kMedkitBannerSeconds);
  GameObject* car = player.get();
  if (MyCollision* damage = car ? car->GetComponent<MyCollision>() : nullptr) damage->GainHealth(1);
  const PoolManager* pools = PoolManager::Instance();
  if (const GameObject* sparkle = pools ? pools->godmodeParticle.get() : nullptr) {
    if (car) PlayOneUseEffect(world(), *sparkle, car->transform.position());
  }
  Prefs::SetInt(pref::kMedkitsFound, Prefs::GetInt(pref::kMedkitsFound) + 1);
}

}  // namespace pursuit
