/*
 * Runs the trophy room: picks a model by touch, keys or pad, switches between the room and
 * close-up panels, and pages through the room. Update handles the screen's orientation first, then
 * touches, then keys, and places the highlight last. A choice goes to the model's Animate, which
 * calls back CloseupPanel or RoomPanel. The landscape and portrait panels are switched together,
 * so a turned screen shows the same state. Touch and keys share the index highlighted, while
 * keysUsed_ says whether its frame is wanted.
 */
#include "game/trophy_room_ui.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "audio/sound_manager.h"
#include "boot/my_scene_loader.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/store/prefs.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/trophy_room_mesh.h"
#include "progress/general_manager.h"
#include "progress/pref_keys.h"
#include "progress/trophy_manager.h"
#include "progress/trophy_types.h"
#include "services/gp_manager.h"

namespace pursuit {

namespace {
// Numbers of different kinds found, not of trophies in total.
constexpr int kMasterCollector = 50, kCollector = 10;

bool ScreenIsPortrait() {
  const Screen* screen = Screen::current();
  return screen && screen->portrait();
}

void Show(const ObjectRef& ref, bool on) {
  if (GameObject* go = ref.get(); go && go->activeSelf() != on) go->SetActive(on);
}

// Whether a ray meets a box, and how far along.
bool RayHitsBox(Vec3 origin, Vec3 dir, const Bounds& box, float maxDistance, float& distance) {
  // Narrows the stretch of the ray that lies between each pair of box faces; the ray misses once
  // the stretch is empty. Starting near at 0 leaves out boxes behind the origin and gives distance
  // 0 from inside a box.
  float near = 0.f, far = maxDistance;
  for (int a = 0; a < 3; ++a) {
    // A ray parallel to these two faces would divide by nearly zero; it can hit only if it starts
    // between them.
    if (std::abs(dir[a]) < 1e-8f) {
      if (origin[a] < box.min[a] || origin[a] > box.max[a]) return false;
      continue;
    }
    float t0 = (box.min[a] - origin[a]) / dir[a];
    float t1 = (box.max[a] - origin[a]) / dir[a];
    // A ray running in the negative direction meets the max face first. From 10 with direction -1
    // and a box from 2 to 4, t0 is 8 and t1 is 6; swapped, the ray enters at 6 and leaves at 8.
    if (t0 > t1) std::swap(t0, t1);
    near = std::max(near, t0);
    far = std::min(far, t1);
    if (near > far) return false;
  }
  distance = near;
  return true;
}
}  // namespace

TrophyRoomUI* TrophyRoomUI::Instance() {
  World* w = World::current();
  return w ? w->Instance<TrophyRoomUI>() : nullptr;
}

void TrophyRoomUI::Awake() { world().ClaimInstance(this); }

void TrophyRoomUI::Start() {
  // The shared reference lives outside the world, so it could still name a model from an earlier
  // visit.
  TrophyRoomMesh::ClearInFront();
  TrophyManager* trophies = TrophyManager::Instance();
  if (trophies) trophies->SetNewFound(false);
  // The backdrop starts fully transparent; FadeBackdrop brings it in with the first close-up.
  if (MeshRenderer* bg = bgColor.get()) bg->material().color.a = 0.f;
  const GeneralManager* general = GeneralManager::Instance();
  const float aspect = general ? general->getAspectRatio() : 1.778f;
  // Picks the camera size by screen shape; exactly 1.45 or 2 falls to the middle case. This has to
  // come before ShowPage, which hands the chosen size to the camera.
  if (aspect < 1.45f) {
    landscapeOrtho = fourToThreeLandscapeOrtho;
  } else if (aspect > 2.f) {
    landscapeOrtho = maxWideLandscapeOrtho;
  } else {
    landscapeOrtho = sixteenToNineLandscapeOrtho;
  }
  // With an aspect of 1.778, a landscape size of 5 gives a portrait size of 8.89.
  portraitOrtho = aspect * landscapeOrtho;
  // Recorded here so that the first Update does not take the current orientation for a turn.
  wasPortrait = ScreenIsPortrait();
  ShowPage();
  ShowRoom(true);
  ShowHighlight(false);
  const int found = trophies ? trophies->howManyDifferentFound() : 0;
  // The games service hears of the collection whenever the room opens.
  if (found >= kMasterCollector) {
    reportedAchievement = "achievement_master_collector";
  } else if (found >= kCollector) {
    reportedAchievement = "achievement_collector";
  }
  GPManager* gp = GPManager::Instance();
  if (gp && !reportedAchievement.empty()) gp->UnlockAchievement(reportedAchievement);
}

// Hides the pages of both orientations before showing one, so a turned screen leaves no page of
// the other layout behind. An empty list shows no page, but the camera still gets its size.
void TrophyRoomUI::ShowPage() {
  for (const auto* pages : {&landscape, &portrait}) {
    for (const ObjectRef& p : *pages) Show(p, false);
  }
  const bool portraitNow = ScreenIsPortrait();
  const std::vector<ObjectRef>& pages = portraitNow ? portrait : landscape;
  if (!pages.empty()) {
    // The two lists may differ in length, so an index from one may lie past the end of the other.
    pageIndex = std::clamp(pageIndex, 0, static_cast<int>(pages.size()) - 1);
    Show(pages[static_cast<size_t>(pageIndex)], true);
  }
  if (Camera* cam = myCamera.get())
    cam->orthographicSize = portraitNow ? portraitOrtho : landscapeOrtho;
}

void TrophyRoomUI::Browse(int dir) {
  const std::vector<ObjectRef>& pages = ScreenIsPortrait() ? portrait : landscape;
  const int n = static_cast<int>(pages.size());
  if (n == 0) return;
  // The remainder of a negative number is negative in C++, hence the second step: from page 0 of 3
  // with dir -1, -1 + 3 gives page 2.
  pageIndex = ((pageIndex + dir) % n + n) % n;
  ShowPage();
}

bool TrophyRoomUI::roomShown() const {
  const GameObject* room = roomPanel.get();
  // The portrait panel is asked only when there is no landscape one; ShowRoom keeps the two in the
  // same state.
  if (!room) room = portraitPanels.roomPanel.get();
  return room && room->activeSelf();
}

void TrophyRoomUI::ShowRoom(bool room) {
  for (const ObjectRef* p : {&closeupPanel, &portraitPanels.closeupPanel}) Show(*p, !room);
  for (const ObjectRef* p : {&roomPanel, &portraitPanels.roomPanel}) Show(*p, room);
}

void TrophyRoomUI::SetTexts(const std::string& name, const std::string& count) {
  for (const Ref<Text>* t : {&trophyName, &portraitPanels.trophyName}) {
    if (Text* text = t->get()) text->SetText(name);
  }
  for (const Ref<Text>* t : {&trophyCount, &portraitPanels.trophyCount}) {
    if (Text* text = t->get()) text->SetText(count);
  }
}

// A kind not yet found shows a question mark in place of its name and no count; one found three
// times shows "3x". The texts are emptied before the panel opens, so those of the model before do
// not linger.
void TrophyRoomUI::CloseupPanel(const std::string& name) {
  SetTexts("", "");
  ShowRoom(false);
  const TrophyManager* trophies = TrophyManager::Instance();
  if (trophies && trophies->isTrophyFound(name)) {
    SetTexts(TrophyTypes::displayName(name), std::to_string(trophies->getCount(name)) + "x");
  } else {
    SetTexts("?", "");
  }
  FadeBackdrop(transpa);
}

void TrophyRoomUI::RoomPanel() {
  ShowRoom(true);
  // Keeps the tint and takes only the alpha to 0, so the backdrop thins out without changing hue.
  FadeBackdrop({transpa.r, transpa.g, transpa.b, 0.f});
}

void TrophyRoomUI::FadeBackdrop(Color to) {
  MeshRenderer* bg = bgColor.get();
  if (!bg) return;
  // Ends the fade before, or two tweens would write the same colour.
  fade_.Kill();
  // The tween's functions hold a Ref and test it on each call, as the renderer may be gone before
  // the fade ends.
  Ref<MeshRenderer> target = bg;
  fade_ = Tweens::To([target] { return target ? target->material().color.vec() : Vec4(0.f); },
                     [target](Vec4 c) {
                       if (MeshRenderer* r = target.get()) r->material().color = Color::FromVec(c);
                     },
                     to.vec(), duration)
              .SetEase(Ease::OutQuad)
              .SetUpdate(TweenUpdate::RealTime)
              .SetLink(*this);
}

// Tests the ray against world bounding boxes, not the exact shapes, and keeps the nearest hit.
// Models on hidden pages are inactive and are passed over.
TrophyRoomMesh* TrophyRoomUI::ModelAt(Vec2 screenPoint) const {
  const Camera* cam = myCamera.get();
  if (!cam) return nullptr;
  const ViewRay ray = cam->ScreenPointToRay(screenPoint);
  TrophyRoomMesh* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const Ref<TrophyRoomMesh>& ref : models) {
    TrophyRoomMesh* model = ref.get();
    if (!model || !model->gameObject().activeInHierarchy()) continue;
    const auto* r = model->GetComponent<MeshRenderer>();
    Bounds box;
    if (!r || !r->WorldBounds(box)) continue;
    float d = 0.f;
    if (RayHitsBox(ray.origin, ray.direction, box, rayLength, d) && d < bestDistance) {
      bestDistance = d;
      best = model;
    }
  }
  return best;
}

void TrophyRoomUI::ShowHighlight(bool on) {
  // The frame belongs to the room, so it stays hidden during a close-up even when it is asked for.
  Show(highlight, on && roomShown());
  if (on) PlaceHighlight();
}

void TrophyRoomUI::PlaceHighlight() {
  GameObject* frame = highlight.get();
  if (!frame || models.empty()) return;
  highlighted = std::clamp(highlighted, 0, static_cast<int>(models.size()) - 1);
  const TrophyRoomMesh* model = models[static_cast<size_t>(highlighted)].get();
  // A model on the move or in front is away from its place; the frame stays where it was and does
  // not follow.
  if (!model || model->isBusy() || model->isInFront()) return;
  const Vec3 p = model->transform().position();
  frame->transform.SetPosition({p.x - 1.5f, p.y + 1.1f * model->transform().localScale().y, p.z});
}

// Picks the neighbour by position on the screen, not by list order. If both directions are given,
// right decides and up is ignored.
void TrophyRoomUI::MoveHighlight(int right, int up) {
  if (models.empty()) return;
  const Camera* cam = myCamera.get();
  const TrophyRoomMesh* from =
      models[static_cast<size_t>(std::clamp(highlighted, 0, static_cast<int>(models.size()) - 1))]
          .get();
  if (!cam || !from) return;
  // On the screen: right and up as the camera sees them.
  const Vec3 at = cam->WorldToScreenPoint(from->transform().position());
  int best = -1;
  float bestScore = std::numeric_limits<float>::max();
  for (size_t i = 0; i < models.size(); ++i) {
    const TrophyRoomMesh* m = models[i].get();
    if (!m || static_cast<int>(i) == highlighted) continue;
    const Vec3 p = cam->WorldToScreenPoint(m->transform().position());
    const float dx = p.x - at.x, dy = at.y - p.y;  // screen y runs down
    const float along = right != 0 ? dx * static_cast<float>(right) : dy * static_cast<float>(up);
    const float across = right != 0 ? std::abs(dy) : std::abs(dx);
    // Leaves out models behind the current one or level with it in the direction asked.
    if (along <= 1.f) continue;
    // Straight on first: a step sideways costs more than one ahead.
    const float score = along + across * 3.f;
    if (score < bestScore) {
      bestScore = score;
      best = static_cast<int>(i);
    }
  }
  if (best < 0) {
    // Past the end of a row: on to the start of the next (or the end of the one before).
    if (right == 0) return;
    // Here list order takes over and wraps: with 12 models, right from 11 gives 0 and left from 0
    // gives 11.
    best =
        (highlighted + right + static_cast<int>(models.size())) % static_cast<int>(models.size());
  }
  highlighted = best;
  PlaceHighlight();
}

void TrophyRoomUI::GoBack() {
  if (SoundManager* sound = SoundManager::Instance()) sound->MenuClick();
  if (Prefs::HasKey(pref::kFirstBootDone)) Prefs::DeleteKey(pref::kFirstBootDone);
  if (GeneralManager* general = GeneralManager::Instance()) {
    general->CheckCurrentCarUnlockStatus();
    general->DoRestart(true);
  }
  MySceneLoader::LoadLevel("game");
}

void TrophyRoomUI::ReadPointer() {
  const Input* in = Input::current();
  if (!in) return;
  for (const Touch& t : in->touches()) {
    if (t.phase != TouchPhase::Began) continue;
    // A press on a button of the room's panels is the button's.
    if (const UiSystem* ui = world().system<UiSystem>(); ui && ui->IsPointerOverUi(t.id)) return;
    // A touch takes over from the keys and hides the frame; the next key press has to bring it
    // back.
    keysUsed_ = false;
    ShowHighlight(false);
    TrophyRoomMesh* front = TrophyRoomMesh::inFront();
    // With a model in front, a press anywhere sends it back.
    if (front) {
      front->Animate();
      return;
    }
    if (TrophyRoomMesh* hit = ModelAt(t.position)) {
      for (size_t i = 0; i < models.size(); ++i) {
        // Moves the index to the touched model, so the keys go on from there.
        if (models[i].get() == hit) highlighted = static_cast<int>(i);
      }
      hit->Animate();
    }
    return;
  }
}

// Collects one step from keyboard, pads and stick, then acts on it. Later sources overwrite
// earlier ones, so a pad's direction replaces the keyboard's.
void TrophyRoomUI::ReadKeys() {
  const Input* in = Input::current();
  if (!in) return;
  int right = 0, up = 0;
  if (in->GetKeyDown(Key::Left) || in->GetKeyDown(Key::A)) right = -1;
  if (in->GetKeyDown(Key::Right) || in->GetKeyDown(Key::D)) right = 1;
  if (in->GetKeyDown(Key::Up) || in->GetKeyDown(Key::W)) up = 1;
  if (in->GetKeyDown(Key::Down) || in->GetKeyDown(Key::S)) up = -1;
  Vec2 stick{0.f};
  for (int slot = 0; slot < kMaxPads; ++slot) {
    const PadState& pad = in->pad(slot);
    if (!pad.connected) continue;
    if (pad.Down(PadButton::DpadLeft)) right = -1;
    if (pad.Down(PadButton::DpadRight)) right = 1;
    if (pad.Down(PadButton::DpadUp)) up = 1;
    if (pad.Down(PadButton::DpadDown)) up = -1;
    if (pad.Down(PadButton::LeftShoulder)) Browse(-1);
    if (pad.Down(PadButton::RightShoulder)) Browse(1);
    // The sticks of the connected pads are added up and treated as one.
    stick.x += pad.Axis(PadAxis::LeftX);
    stick.y -= pad.Axis(PadAxis::LeftY);  // pads count down as positive
  }
  // The stick moves one step each time it is pushed past half way.
  constexpr float kPush = 0.5f;
  // Compares with the last frame: 0.4 to 0.6 makes a step, 0.6 to 0.9 none, and the stick must
  // fall back to 0.5 or less before it can step again.
  if (stick.x > kPush && stickBefore_.x <= kPush) right = 1;
  if (stick.x < -kPush && stickBefore_.x >= -kPush) right = -1;
  if (stick.y > kPush && stickBefore_.y <= kPush) up = 1;
  if (stick.y < -kPush && stickBefore_.y >= -kPush) up = -1;
  // Stored before the early returns below, so a stick held through them does not count as a new
  // push.
  stickBefore_ = stick;

  const bool submit = in->GetButtonDown("Submit");
  const bool cancel = in->GetButtonDown("Cancel");
  TrophyRoomMesh* front = TrophyRoomMesh::inFront();
  if (cancel) {
    if (front) {
      // Unlike Animate, this also works while the model is still moving.
      front->SendBackNow();
    } else if (roomShown()) {
      GoBack();
    }
    return;
  }
  if (front) {
    // In front: Submit sends it back; a step moves on to the neighbour in front.
    if (submit) front->Animate();
    if ((right || up) && !front->isBusy()) {
      // The model must be back in its place first, because MoveHighlight measures from its
      // position. If there is no neighbour that way, the index stays and the same model comes
      // forward again.
      front->SendBackNow();
      MoveHighlight(right, up);
      if (TrophyRoomMesh* next = models[static_cast<size_t>(highlighted)].get()) next->Animate();
    }
    return;
  }
  if (right || up || submit) {
    if (!keysUsed_) {
      // The first press only shows where the highlight is.
      keysUsed_ = true;
      ShowHighlight(true);
      return;
    }
    // The step goes before the submit, so both in one frame open the newly highlighted model.
    if (right || up) MoveHighlight(right, up);
    if (submit && !models.empty()) {
      if (TrophyRoomMesh* m = models[static_cast<size_t>(highlighted)].get()) m->Animate();
    }
  }
}

void TrophyRoomUI::Update() {
  // A turn is handled before the input, so touches and steps are measured with the page and camera
  // size now on screen.
  const bool portraitNow = ScreenIsPortrait();
  if (portraitNow != wasPortrait) {
    wasPortrait = portraitNow;
    ShowPage();
  }
  // The keys move the room's highlight, not the interface's focus: Submit
  // must not press BACK while the player picks a trophy.
  if (UiSystem* ui = world().system<UiSystem>()) ui->SetSelected(nullptr);
  ReadPointer();
  ReadKeys();
  // Repeated each frame, so the frame hides when a close-up opens and returns with the room.
  ShowHighlight(keysUsed_);
}

void TrophyRoomUI::RemapRefs(RefRemap& remap) {
  for (ObjectRef& p : landscape) remap(p);
  for (ObjectRef& p : portrait) remap(p);
  remap(myCamera);
  remap(roomPanel);
  remap(closeupPanel);
  remap(trophyName);
  remap(trophyCount);
  remap(portraitPanels.roomPanel);
  remap(portraitPanels.closeupPanel);
  remap(portraitPanels.trophyName);
  remap(portraitPanels.trophyCount);
  remap(bgColor);
  for (auto& m : models) remap(m);
  remap(highlight);
}

}  // namespace pursuit
