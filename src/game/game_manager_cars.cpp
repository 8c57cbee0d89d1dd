// The player's car: made from the selected car's template when the scene
// loads, exchanged when the car menu browses or a new round hands out the next
// car (keeping the car's motion), painted by the car menu's colour button, and
// copied as a stripped visual clone for the clone effects.
#include <algorithm>

#include "audio/sound_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/car_paint.h"
#include "game/game_manager.h"
#include "progress/general_manager.h"
#include "progress/my_utils.h"
#include "setpieces/movers.h"
#include "vehicles/car_ctrl.h"
#include "vehicles/car_manager.h"
#include "vehicles/follower.h"
#include "vehicles/player_clone.h"
#include "world/collision_layers.h"

namespace pursuit {

namespace {

constexpr float kRoundCarBlink = 1.5f;  // seconds the next car of a round blinks

std::vector<MeshRenderer*> MeshRenderersOf(const GameObject& car) {
  std::vector<MeshRenderer*> out;
  car.GetComponentsInChildren(out, true);
  return out;
}
}  // namespace

void GameManager::RemapCarRefs(RefRemap& remap) {
  remap(playerRb);
  remap(cameraRig);
  remap(cameraShake);
  remap(ps);
  remap(playerRends);
  remap(visibilityParts);
  remap(simpleClone);
}

// Without a body the velocity reads as zero, so callers need no check of their own.
Vec3 GameManager::getPlayerVelocity() const {
  const Rigidbody* rb = playerRb.get();
  return rb ? rb->velocity() : kVecZero;
}

// --- creating and exchanging the car ------------------------------------------------

void GameManager::CreatePlayer(const GameObject& carTemplate) {
  // Without a respawn object the car starts at the origin, unrotated.
  const GameObject* r = respawn.get();
  const Vec3 position = r ? r->transform.position() : kVecZero;
  const Quat rotation = r ? r->transform.rotation() : kQuatIdentity;
  GameObject* car = world().Instantiate(carTemplate, position, rotation);
  player = car;
  playerRb = car ? car->GetComponent<Rigidbody>() : nullptr;
  const GeneralManager* general = GeneralManager::Instance();
  // Colour index 0 stands for the template's own paint, so that texture is handed to
  // GeneralManager as it is. Any other index repaints the new car instead.
  if (general && general->colorIndex != 0) {
    UpdateCarColor();
  } else {
    StorePlayerTexture();
  }
}

// Replaces the car in a fixed order: read the old car's motion, remove it, build the new one,
// point player and playerRb at it, then give the motion back. The position and rotation are passed
// by value, so a caller may take them from the car that is about to be destroyed.
void GameManager::HotSwapPlayer(const GameObject& carTemplate, Vec3 position, Quat rotation) {
  inProgress = true;
  // Both stay zero when there is no old car or it lacks the component, and the new car then starts
  // at rest.
  Vec3 velocity{0.f};
  Vec3 curVel{0.f};
  if (GameObject* old = player.get()) {
    // The motion has to be read before the old car is switched off and destroyed below.
    if (const Rigidbody* rb = old->GetComponent<Rigidbody>()) velocity = rb->velocity();
    if (const CarCtrl* ctrl = old->GetComponent<CarCtrl>()) curVel = ctrl->getCurvel();
    // Gone at once for the rest of the frame: no second car in this frame's work.
    old->SetActive(false);
    world().Destroy(old);
  }
  GameObject* car = world().Instantiate(carTemplate, position, rotation);
  // The new car's bodies are built now, in the frame that copied it, rather than
  // by the first query or step of the next frame.
  if (PhysicsWorld* physics = PhysicsWorld::Of(world()); physics && car) physics->Flush();
  const GeneralManager* general = GeneralManager::Instance();
  // A car that is not unlocked wears naMat on all the mesh renderers found in it. Without that
  // material set, it keeps its own look.
  if (car && naMat && general && !general->isCurrentUnlocked()) {
    for (MeshRenderer* mr : MeshRenderersOf(*car)) mr->SetMaterial(naMat);
  }
  player = car;
  playerRb = car ? car->GetComponent<Rigidbody>() : nullptr;
  if (Rigidbody* rb = playerRb.get()) rb->SetVelocity(velocity);
  // The body's velocity is always carried over, but the controller's own value only once a run has
  // started, so a car browsed in the menu keeps its controller's initial value.
  if (car && run_.gameStarted) {
    if (CarCtrl* ctrl = car->GetComponent<CarCtrl>()) ctrl->setCurvel(curVel);
  }
  // The camera rig would otherwise still be aimed at the destroyed car.
  if (Follower* rig = cameraRig.get()) rig->SetTarget(car);
  inProgress = false;
}

// Puts the car selected in GeneralManager in place of the present one. Without any cars, or with
// an empty template slot, the present car stays untouched.
void GameManager::HotSwapToSelected() {
  const GeneralManager* general = GeneralManager::Instance();
  if (playerCars.empty()) return;
  int index = general ? general->currentVehicleIndex : 0;
  // An index outside the list falls back to the first car: with 6 cars, an index of 9 becomes 0.
  // The same corrected index goes to CarManager below, so both speak of the same car.
  if (index < 0 || index >= static_cast<int>(playerCars.size())) index = 0;
  const GameObject* carTemplate = playerCars[static_cast<size_t>(index)].get();
  if (!carTemplate) return;
  const GameObject* current = player.get();
  const GameObject* r = respawn.get();
  // The new car takes the place of the current one, else of the respawn object, else the origin.
  const Transform* at = current ? &current->transform : (r ? &r->transform : nullptr);
  HotSwapPlayer(*carTemplate, at ? at->position() : kVecZero, at ? at->rotation() : kQuatIdentity);
  if (CarManager* cm = CarManager::Instance()) cm->Preset(index);
}

// The order matters here. The new index must be chosen before HotSwapToSelected reads it, and the
// texture can be stored only after the swap, because StorePlayerTexture reads it from the car that
// is then in player.
void GameManager::BrowseCars(int direction) {
  GeneralManager* general = GeneralManager::Instance();
  if (!general) return;
  general->resetColorIndex();
  general->browseCars(direction);
  MenuClick();
  HotSwapToSelected();
  StorePlayerTexture();
}

// Fills autoID with each car index once and has it shuffled, which gives the order in which
// PlayerCarChange hands out cars round by round.
void GameManager::SetupAutoID() {
  const int n = static_cast<int>(playerCars.size());
  autoID.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) autoID[static_cast<size_t>(i)] = i;
  MyUtils::Shuffled(autoID, world().random());
  const GeneralManager* general = GeneralManager::Instance();
  if (!general) return;
  // currentAutoID is a position in autoID, not a car index. With autoID holding 2, 0, 1 and car 0
  // selected, it becomes 1, so the next round's car is car 1 and not the one already driven.
  const auto it = std::find(autoID.begin(), autoID.end(), general->currentVehicleIndex);
  if (it != autoID.end()) currentAutoID = static_cast<int>(it - autoID.begin());
}

void GameManager::PlayerCarChange() {
  if (autoID.empty()) return;
  // Steps to the next entry and wraps at the end: with 3 cars, position 2 is followed by (2 + 1) %
  // 3 = 0. An empty list has returned above, which also keeps the modulo from dividing by zero.
  currentAutoID = (currentAutoID + 1) % static_cast<int>(autoID.size());
  const int index = autoID[static_cast<size_t>(currentAutoID)];
  if (CarManager* cm = CarManager::Instance()) cm->Preset(index);
  if (index < 0 || index >= static_cast<int>(playerCars.size())) return;
  const GameObject* carTemplate = playerCars[static_cast<size_t>(index)].get();
  const GameObject* current = player.get();
  if (!carTemplate) return;
  HotSwapPlayer(*carTemplate, current ? current->transform.position() : getPlayerPos(),
                current ? current->transform.rotation() : kQuatIdentity);
  // The new car of a round blinks a moment, so the eye finds it.
  if (GameObject* car = player.get()) {
    if (Blinky* blink = car->GetComponent<Blinky>()) blink->SwitchOn(kRoundCarBlink);
  }
}

// --- renderers of the car ----------------------------------------------------------------

void GameManager::AddPart(Renderer* renderer) {
  if (!renderer) return;
  // A renderer is listed once however often it is added, so AddParts and AssignRenderers may both
  // bring the same one.
  for (const Ref<Renderer>& r : visibilityParts) {
    if (r.get() == renderer) return;
  }
  visibilityParts.emplace_back(renderer);
}

void GameManager::AddParts(const GameObject& car) {
  // carParts_ is a scratch list that is emptied and refilled here, and nothing in it is meant to
  // last beyond the call.
  carParts_.clear();
  car.GetComponentsInChildren(carParts_, true);
  for (Renderer* r : carParts_) AddPart(r);
}

void GameManager::AssignRenderers(const std::vector<Renderer*>& renderers) {
  // While a clone is being built, a list arriving here must not replace the renderers of the real
  // car.
  if (cloningInProgress) return;
  playerRends.clear();
  for (Renderer* r : renderers) {
    // An empty entry is kept in playerRends, because RestorePlayerMat pairs that list by index
    // with the saved materials. The visibility list skips empties, and it is added to here, not
    // rebuilt as playerRends is.
    playerRends.emplace_back(r);
    if (r) AddPart(r);
  }
}

TexturePtr GameManager::getRandomPaint() {
  // Callers must be ready for an empty result when there are no paints to draw from.
  if (maalit.empty()) return nullptr;
  return maalit[static_cast<size_t>(world().random().Range(0, static_cast<int>(maalit.size())))];
}

// --- paint ----------------------------------------------------------------------------------

void GameManager::ToggleCarColor() {
  GeneralManager* general = GeneralManager::Instance();
  if (!general || !general->isCurrentUnlocked()) return;
  general->setColorIndex(static_cast<int>(colorOptions.size()));
  UpdateCarColor();
}

// Works out the paint from the colour index and the car's original colours, then gives it to the
// smoke, to GeneralManager's texture and finally to the car. A locked car is left alone, so its
// naMat look is not painted over.
void GameManager::UpdateCarColor() {
  GeneralManager* general = GeneralManager::Instance();
  if (!general || !general->isCurrentUnlocked()) return;
  const PaintColors paint =
      PaintForOption(general->colorIndex, Color::FromVec(general->origMainCol),
                     Color::FromVec(general->origSecondCol), colorOptions);
  finalHue = paint.hue;
  if (ParticleSystem* smoke = ps.get()) {
    // The smoke has the same colour from start to end of its life, while its existing alpha keys
    // are passed back so that it fades as before.
    smoke->colorOverLifetime.SetKeys({{paint.main, 0.f}, {paint.main, 1.f}},
                                     smoke->colorOverLifetime.alphaKeys());
  }
  general->Paint(paint.main, 0, 8, 24, 32);
  general->Paint(paint.second, 0, 8, 16, 24);
  general->Paint({0.52f, 0.5f, 0.45f, 1.f}, 24, 32, 8, 16);
  // Comes after the three Paint calls so that the car is given the finished texture.
  UpdateCarTexture();
}

void GameManager::UpdateCarTexture() {
  const GeneralManager* general = GeneralManager::Instance();
  const GameObject* car = player.get();
  if (!general || !car || !general->carTexture) return;
  for (MeshRenderer* mr : MeshRenderersOf(*car)) mr->material().mainTexture = general->carTexture;
}

// Hands GeneralManager the main texture of the car's first child. If that child has no mesh
// renderer or texture, what was stored before stays.
void GameManager::StorePlayerTexture() {
  GeneralManager* general = GeneralManager::Instance();
  const GameObject* car = player.get();
  // A locked car wears naMat after a swap, so its texture would not be the car's own.
  if (!general || !car || !general->isCurrentUnlocked() || car->children().empty()) return;
  const auto* mr = car->children().front()->GetComponent<MeshRenderer>();
  if (!mr || !mr->sharedMaterial || !mr->sharedMaterial->mainTexture) return;
  general->setCarTex(*mr->sharedMaterial->mainTexture);
}

// --- the player clone -------------------------------------------------------------------------

namespace {
// Copies the poses and mesh renderers of `from`'s hierarchy under `to`.
void CopyVisuals(World& world, const GameObject& from, GameObject& to) {
  for (const auto& c : from.components()) {
    if (const auto* mr = dynamic_cast<const MeshRenderer*>(c.get())) {
      auto& copy = to.AddComponent<MeshRenderer>(*mr);
      // The car's renderers may be switched off at this moment, as PlayerVisibility does, and the
      // copy must not inherit that.
      copy.SetEnabled(true);
    }
  }
  for (const GameObject* child : from.children()) {
    GameObject& c = world.CreateObject(child->name, &to);
    c.tag = child->tag;
    c.SetLayer(kPlayerCloneLayer);
    c.SetActive(child->activeSelf());
    c.transform.SetLocalPosition(child->transform.localPosition());
    c.transform.SetLocalRotation(child->transform.localRotation());
    c.transform.SetLocalScale(child->transform.localScale());
    CopyVisuals(world, *child, c);
  }
}
}  // namespace

// At most one clone is kept: the earlier one is destroyed first. The new one is left switched off
// and far below the stage, reachable through simpleClone.
void GameManager::createPlayerClone() {
  destroyPlayerClone();
  const GameObject* car = player.get();
  if (!car) return;
  cloningInProgress = true;
  // Built switched off, so that nothing of it wakes before it is stripped: only
  // the poses and the meshes of the car are copied, never its behaviour.
  GameObject& clone = world().CreateObject("playerCloneKlooni" + std::to_string(run_.level));
  clone.SetActive(false);
  clone.SetLayer(kPlayerCloneLayer);
  clone.transform.SetPositionAndRotation({0.f, -999.f, 0.f}, kQuatIdentity);
  // CopyVisuals sets the scale of children only, so the root's scale is copied here.
  clone.transform.SetLocalScale(car->transform.localScale());
  CopyVisuals(world(), *car, clone);
  clone.AddComponent<PlayerClone>();
  auto& capsule = clone.AddComponent<CapsuleCollider>();
  capsule.center = {0.f, 1.f, -1.f};
  capsule.radius = 1.f;
  capsule.height = 4.f;
  capsule.direction = 2;
  // The reference is set only when the clone is complete.
  simpleClone = &clone;
  cloningInProgress = false;
}

void GameManager::destroyPlayerClone() {
  if (GameObject* clone = simpleClone.get()) world().Destroy(clone);
  // Clearing the reference and the flag even when there was no clone makes this a plain reset that
  // can be called at any time.
  simpleClone = nullptr;
  cloningInProgress = false;
}

}  // namespace pursuit
