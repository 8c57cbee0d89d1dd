/*
 * Runs one arena visit from activation to deactivation. OnEnable prepares the board, puts the car
 * near the centre and schedules the start; until `started` is set, Update only watches the
 * controls. While the visit runs, Update looks for a crash, then for a pending win, then turns and
 * drives the car and shrinks the time bar, while the items report in through Collected. Crash,
 * time-up and win each set their own flag and lead through delayed calls to Exit, which returns
 * control to the game manager.
 */
#include "effects/warp_zone_ctrl.h"

#include <algorithm>
#include <cmath>

#include "audio/sound_manager.h"
#include "effects/warp_player_ctrl.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/store/prefs.h"
#include "engine/ui/text.h"
#include "game/game_manager.h"
#include "progress/general_manager.h"
#include "progress/pref_keys.h"
#include "progress/unlock_triggers.h"
#include "vehicles/gamepad_manager.h"
#include "world/one_use_effect.h"

namespace pursuit {

namespace {
// Shuffles from the front: slot i swaps with a slot between i and the end, so entries already
// placed are not moved again. The integer Range has to exclude its upper bound, since the result
// is used as an index.
template <typename T>
void ForwardShuffle(std::vector<T>& v, Random& random) {
  for (size_t i = 0; i < v.size(); ++i) {
    const int j = random.Range(static_cast<int>(i), static_cast<int>(v.size()));
    std::swap(v[i], v[static_cast<size_t>(j)]);
  }
}
}  // namespace

float WarpZoneCtrl::Now() const { return static_cast<float>(world().time().time()); }

// Reads 0 outside the running phase, when endAt may still hold an earlier visit's value.
float WarpZoneCtrl::timeLeft() const { return started ? std::max(endAt - Now(), 0.f) : 0.f; }

const std::string& WarpZoneCtrl::message() const {
  // Static because the method returns a reference, which has to outlive the call.
  static const std::string kNone;
  const Text* t = countdown.get();
  return t ? t->text : kNone;
}

void WarpZoneCtrl::ShowText(const std::string& text) {
  if (Text* t = countdown.get()) t->text = text;
}

// With a step of 0.3 s the texts change at 0, 0.3, 0.6 and 0.9 s, just ahead of the default 0.95 s
// `delay` after which Begin or Exit runs. Changing one of the two values means checking the other.
void WarpZoneCtrl::Countdown() {
  ShowText("3");
  Invoke("Count2", kCountdownStep, [this] { ShowText("2"); });
  Invoke("Count1", 2.f * kCountdownStep, [this] { ShowText("1"); });
  Invoke("Count0", 3.f * kCountdownStep, [this] { ShowText(""); });
}

void WarpZoneCtrl::StopCar() {
  if (Rigidbody* body = rb.get()) {
    body->SetVelocity(kVecZero);
    body->SetAngularVelocity(kVecZero);
  }
}

// The order matters: isRareTime comes first because MakeObstacles and Shuffle read it, and
// MakeGrid precedes both Shuffle, which needs the spots, and the placing of the car, which needs
// gridMemberHalf.
void WarpZoneCtrl::OnEnable() {
  GameManager* gm = GameManager::Instance();
  Random& random = world().random();
  // The stored wins must exceed 7, so the 6% chance first applies at 8; below that no random
  // number is drawn.
  isRareTime = Prefs::GetInt(pref::kWarpZoneWins) > kRareAfterWins && random.Value() < kRareChance;
  // std::clamp requires a lower bound no greater than the upper one, so maxObstacleCount must not
  // be negative.
  minObstacleCount = std::clamp(minObstacleCount, 0, maxObstacleCount);
  if (gm && gm->isGameOver()) {
    CancelInvoke();
    // Exit deactivates this object from inside its own OnEnable, so the rest of the setup must not
    // follow.
    Exit();
    return;
  }
  CancelInvoke();
  ScreenOrientation();
  // Obstacles and grid are built once and kept for later visits, which only shuffle them.
  if (!obstaclesDone) MakeObstacles();
  if (!gridDone) MakeGrid();
  Shuffle();
  for (ObjectRef& r : rareItems) SetActive(r, false);
  if (isRareTime) {
    collectGoal = 1;
    for (ObjectRef& r : warpItems) SetActive(r, false);
    // Shuffle, above, has just chosen and placed this item.
    SetActive(rareItems[static_cast<size_t>(chosenRareItem)], true);
  } else {
    collectGoal = static_cast<int>(warpItems.size());
    for (ObjectRef& r : warpItems) SetActive(r, true);
  }
  collected = 0;
  playerDidWin = timesUp = started = didPlayerCrash = winPending_ = false;
  // `started` is false by now, so the camera takes its size at once instead of easing towards it.
  ScreenOrientation();
  if (GameObject* car = player.get()) {
    if (!rb) rb = car->GetComponent<Rigidbody>();
    if (!playerCtrl) playerCtrl = car->GetComponent<WarpPlayerCtrl>();
    // Undoes the kinematic state that a crash on an earlier visit leaves behind.
    if (Rigidbody* body = rb.get()) body->isKinematic = false;
    if (WarpPlayerCtrl* ctrl = playerCtrl.get()) ctrl->Ignite();
    StopCar();
    // Half a cell along x and z from the centre is the middle of one of the four cells that
    // MakeGrid keeps free.
    car->transform.SetPositionAndRotation(
        transform().position() + Vec3{gridMemberHalf, 0.f, -gridMemberHalf},
        transform().rotation());
  }
  animatedScale = Vec3(1.f);
  if (GameObject* bar = timeBar.get()) {
    bar->transform.SetLocalScale(animatedScale);
    bar->SetActive(false);
  }
  leftHeld_ = rightHeld_ = true;  // a key still held from the chase does not turn
  Countdown();
  Invoke("Begin", delay, [this] {
    // The clock starts here and not at activation, so the countdown costs no playing time.
    started = true;
    endAt = Now() + duration;
    SetActive(timeBar, true);
  });
}

// Runs once, so the number drawn here holds for later visits too: maxObstacleCount if this visit
// is a rare one, otherwise a random count. An empty template reference is skipped and leaves one
// obstacle fewer.
void WarpZoneCtrl::MakeObstacles() {
  obstaclesDone = true;
  if (obstacleTemplates.empty()) return;
  Random& random = world().random();
  const int count =
      isRareTime ? maxObstacleCount : random.Range(minObstacleCount, maxObstacleCount);
  for (int i = 0; i < count; ++i) {
    const GameObject* t = obstacleTemplates[static_cast<size_t>(random.Range(
                                                0, static_cast<int>(obstacleTemplates.size())))]
                              .get();
    if (!t) continue;
    const Vec3 turn{static_cast<float>(random.Range(-3, 3)),
                    static_cast<float>(random.Range(0, 360)),
                    static_cast<float>(random.Range(-3, 3))};
    GameObject* copy =
        world().Instantiate(*t, transform().position(), QuatFromEuler(turn), &gameObject());
    if (!copy) continue;
    // Off until placed (Shuffle), with its body made ahead: a later visit
    // brings it back without building it again.
    copy->SetActive(false);
    if (PhysicsWorld* physics = PhysicsWorld::Of(world())) physics->Prepare(*copy);
    warpObs.emplace_back(copy);
  }
}

// Lays the cell centres out symmetrically around the origin. With size 62 and 6 columns, L is
// 10.33 and A is 25.83, so the centres lie at ±5.17, ±15.5 and ±25.83 on both axes.
void WarpZoneCtrl::MakeGrid() {
  gridDone = true;
  const float L = gridSize / static_cast<float>(gridColumns);
  gridMemberLength = L;
  gridMemberHalf = L * 0.5f;
  const float A = L * 0.5f * static_cast<float>(gridColumns - 1);
  gridSpot.clear();
  std::vector<Vec3> centres;
  for (int j = 0; j < gridColumns; ++j) {
    for (int r = 0; r < gridColumns; ++r) {
      const Vec3 c{L * j - A, 0.f, A - L * r};
      centres.push_back(c);
      // The inner four centres lie exactly half a cell out (5.17), and the factor 1.1 (5.68) keeps
      // rounding from letting them through. That leaves 36 - 4 = 32 spots, which is kMaxSpots.
      const float keep = 1.1f * gridMemberHalf;
      if (std::abs(c.x) <= keep && std::abs(c.z) <= keep) continue;
      if (static_cast<int>(gridSpot.size()) < kMaxSpots) gridSpot.push_back(c);
    }
  }
  // Tiles are laid out only if their number matches the cells; otherwise they keep their own
  // places.
  if (gridPieces.size() == centres.size()) {
    for (size_t i = 0; i < centres.size(); ++i) {
      if (GameObject* tile = gridPieces[i].get()) {
        tile->transform.SetLocalScale(Vec3(L));
        tile->transform.SetLocalPosition(centres[i]);
      }
    }
  }
}

void WarpZoneCtrl::Shuffle() {
  Random& random = world().random();
  ForwardShuffle(gridSpot, random);
  spots_ = gridSpot;
  const Vec3 origin = transform().position();
  // Takes the last free spot off the list, so no two objects share a cell. Once the list is empty
  // an object stays where it is; items are placed first, so obstacles go short before they do.
  auto take = [&](GameObject& go, float height) {
    if (spots_.empty()) return;
    const Vec3 s = spots_.back();
    spots_.pop_back();
    go.transform.SetPosition({origin.x + s.x, origin.y + height, origin.z + s.z});
  };
  if (isRareTime) {
    const GeneralManager* general = GeneralManager::Instance();
    const bool chipLocked = !general || !general->isUnlocked(kRareCars[0]);
    const bool hognUnlocked = general && general->isUnlocked(kRareCars[1]);
    // Prefers a car still locked: index 0 if only the first is locked, index 1 if the first is
    // already unlocked, and an even chance if both are locked or there is no GeneralManager.
    chosenRareItem = chipLocked && (hognUnlocked || random.Value() < 0.5f) ? 0 : 1;
    if (GameObject* rare = rareItems[static_cast<size_t>(chosenRareItem)].get())
      take(*rare, itemOffset);
  } else {
    for (ObjectRef& r : warpItems) {
      if (GameObject* go = r.get()) take(*go, itemOffset);
    }
  }
  for (ObjectRef& r : warpObs) {
    if (GameObject* go = r.get()) {
      // Moved while inactive, then switched on, which also brings back obstacles that PrepareWin
      // turned off.
      go->SetActive(false);
      take(*go, obstacleOffset);
      go->SetActive(true);
    }
  }
}

void WarpZoneCtrl::ScreenOrientation() {
  const GeneralManager* general = GeneralManager::Instance();
  wantedOrtho = (general ? general->currentOrtho() : 22.f) * cameraView;
  wantedFov = (general ? general->currentPerspective() : 23.625f) * cameraView;
  Camera* cam = warpCam.get();
  if (!cam) return;
  const float dt = world().time().deltaTime();
  if (started && world().time().timeScale() > 0.f &&
      std::abs(cam->orthographicSize - wantedOrtho) > 0.2f) {
    // Both values ease from the same starting velocity; the field of view works on this copy, so
    // only the orthographic size carries yVelocity into the next frame.
    float v = yVelocity;
    cam->orthographicSize =
        SmoothDamp(cam->orthographicSize, wantedOrtho, yVelocity, smoothTime, dt);
    cam->fieldOfView = SmoothDamp(cam->fieldOfView, wantedFov, v, smoothTime, dt);
  } else {
    cam->orthographicSize = wantedOrtho;
    cam->fieldOfView = wantedFov;
  }
}

// A touch takes precedence over the controls, and right over left when both are pressed in one
// frame; a touch exactly on the middle gives no turn. The held flags are refreshed on every call,
// so skipping frames would make a press go unseen or count late.
bool WarpZoneCtrl::TurnInput(int& direction) {
  direction = 0;
  const Input* input = Input::current();
  if (input && input->touchCount() == 1 && input->GetTouch(0).phase == TouchPhase::Began) {
    const Screen* screen = Screen::current();
    const float half = screen ? static_cast<float>(screen->width() / 2) : 0.f;
    const float x = input->GetTouch(0).position.x;
    if (x > half) direction = 1;
    if (x < half) direction = -1;
  }
  // The left and right controls turn on the press, not while held.
  const GamepadManager* pad = GamepadManager::Instance();
  const bool left = pad && pad->IngameLeft(), right = pad && pad->IngameRight();
  if (direction == 0 && right && !rightHeld_) direction = 1;
  if (direction == 0 && left && !leftHeld_) direction = -1;
  leftHeld_ = left;
  rightHeld_ = right;
  return direction != 0;
}

void WarpZoneCtrl::Turn(int direction) {
  if (GameObject* car = player.get())
    car->transform.Rotate({0.f, 90.f * static_cast<float>(direction), 0.f});
}

void WarpZoneCtrl::Update() {
  if (!started) {
    // The controls are watched through the countdown as well, so a key let go
    // of before the start turns the car on its first press after it.
    int ignored = 0;
    TurnInput(ignored);
    return;
  }
  WarpPlayerCtrl* ctrl = playerCtrl.get();
  const bool crashed = ctrl && ctrl->isCrashed();
  // Entered once per visit. `started` stays true until the delayed PrepareExit, so the following
  // frames still update the camera and then return. CancelInvoke comes before the Invoke, which it
  // would otherwise drop.
  if (crashed && !didPlayerCrash) {
    didPlayerCrash = true;
    if (Rigidbody* body = rb.get()) body->isKinematic = true;
    CancelInvoke();
    SetActive(timeBar, false);
    endAt = Now();
    playerDidWin = timesUp = winPending_ = false;
    ShowText("FAILED");
    Invoke("PrepareExit", delay, [this] { PrepareExit(); });
    return;
  }
  ScreenOrientation();
  if (crashed) return;
  // Settled before the clock is looked at, so a last item touched just as time runs out still
  // wins.
  if (winPending_) {
    winPending_ = false;
    PrepareWin();
    return;
  }
  int direction = 0;
  if (TurnInput(direction)) Turn(direction);
  if (GameObject* car = player.get()) {
    // Set anew each frame from the heading, so after a quarter turn the car goes straight along
    // its new direction without drifting.
    if (Rigidbody* body = rb.get())
      body->SetVelocity(car->transform.forward() * static_cast<float>(playerSpeed));
  }
  const float now = Now();
  if (!timesUp) {
    if (endAt > now && duration > 0.f) {
      // The fraction of time left, with 0.001 added so the scale never reaches zero: 3.425 s of
      // 6.85 s gives 0.501.
      animatedScale.x = (endAt - now) / duration + 0.001f;
    } else {
      timesUp = true;
      animatedScale.x = 0.001f;
      PrepareExit();
    }
  }
  if (GameObject* bar = timeBar.get()) bar->transform.SetLocalScale(animatedScale);
}

void WarpZoneCtrl::Collected() {
  const WarpPlayerCtrl* ctrl = playerCtrl.get();
  if (didPlayerCrash || !started || (ctrl && ctrl->isCrashed())) return;
  ++collected;
  // The bonus cannot lift the time left above `duration`: 3 s left becomes 3.4 s, but 6.7 s
  // becomes 6.85 s, so the bar does not outgrow its full length.
  endAt = std::min(endAt + kCollectBonus, Now() + duration);
  if (SoundManager* sound = SoundManager::Instance()) sound->MenuClick();
  // The win is settled in the frame's update, after the crash check: an item and
  // a wall touched in the same physics step is a crash, whichever was heard first.
  if (collected == collectGoal) winPending_ = true;
}

// Reached directly on time-up and after `delay` on a crash. Clearing `started` stops Update from
// driving the car again after StopCar.
void WarpZoneCtrl::PrepareExit() {
  started = false;
  StopCar();
  if (timesUp) {
    ShowText("TIME'S UP!");
    Invoke("ClearText", kMessageSeconds, [this] { ShowText(""); });
  } else if (didPlayerCrash) {
    Countdown();
  }
  Invoke("Exit", delay, [this] { Exit(); });
}

// Sets playerDidWin for Exit, which hands out the reward only when it is set. Pending calls are
// cancelled before the new ones are scheduled.
void WarpZoneCtrl::PrepareWin() {
  playerDidWin = true;
  CancelInvoke();
  started = false;
  StopCar();
  for (ObjectRef& r : warpObs) {
    GameObject* ob = r.get();
    if (!ob || !ob->activeSelf()) continue;
    if (const GameObject* boom = explosionTemplate.get())
      PlayOneUseEffect(world(), *boom, ob->transform.position());
    ob->SetActive(false);
  }
  // The rare item's car is found: it joins the player's cars on the spot.
  if (isRareTime) UnlockOnTheSpot(kRareCars[static_cast<size_t>(chosenRareItem)]);
  const int wins = Prefs::GetInt(pref::kWarpZoneWins) + 1;
  Prefs::SetInt(pref::kWarpZoneWins, wins);
  if (GameManager* gm = GameManager::Instance()) {
    gm->WarpZoneWon();
    // Passes from the tenth win on, and again on each later one.
    if (wins > kAchievementAfterWins) gm->ReportAchievement(warpAchievement);
  }
  ShowText("SUCCESS!");
  Invoke("ClearText", kMessageSeconds, [this] { ShowText(""); });
  Invoke("Exit", delay, [this] { Exit(); });
}

// The game manager is told of the return before the pickup and the blast are placed at the
// player's position. Deactivation comes last; the next activation goes through OnEnable again.
void WarpZoneCtrl::Exit() {
  log::Dev("exit warp zone");
  started = false;
  if (rb) StopCar();
  if (GameManager* gm = GameManager::Instance()) {
    gm->EnterWarpZone(false);
    if (playerDidWin) {
      const GameObject* at = gm->getPlayerTransform(true);
      const Vec3 p = at ? at->transform.position() : gm->getPlayerPos();
      gm->ItemPicked(p);
      gm->StrongBomb(p);
    }
  }
  gameObject().SetActive(false);
}

void WarpZoneCtrl::RemapRefs(RefRemap& remap) {
  remap(gridPieces);
  remap(warpCam);
  remap(player);
  remap(rb);
  remap(playerCtrl);
  remap(timeBar);
  remap(timeBarRend);
  remap(countdown);
  remap(obstacleTemplates);
  remap(warpObs);
  remap(warpItems);
  for (ObjectRef& r : rareItems) remap(r);
  remap(explosionTemplate);
}

}  // namespace pursuit
