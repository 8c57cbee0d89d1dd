/*
 * Moves a trophy model between its place in the room and the front, and turns it while it is
 * there. Animate starts a move, MoveTo runs the position and scale tweens, and Arrived settles the
 * end state; SendBackNow skips the tweens. The models share inFrontObj, which changes when a move
 * starts, while a model's own inFront_ changes on arrival, so the two differ in flight. Animate
 * and SendBackNow also switch TrophyRoomUI between its close-up and room panels.
 */
#include "game/trophy_room_mesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tweens.h"
#include "game/trophy_room_ui.h"
#include "progress/trophy_manager.h"

namespace pursuit {

namespace {
Ref<TrophyRoomMesh> inFrontObj;

bool ScreenIsPortrait() {
  const Screen* screen = Screen::current();
  return screen && screen->portrait();
}
}  // namespace

TrophyRoomMesh* TrophyRoomMesh::inFront() { return inFrontObj.get(); }
void TrophyRoomMesh::ClearInFront() { inFrontObj = nullptr; }

bool TrophyRoomMesh::isFound() const {
  const TrophyManager* trophies = TrophyManager::Instance();
  return trophies && trophies->isTrophyFound(name());
}

void TrophyRoomMesh::Start() {
  const Input* in = Input::current();
  useGyro = useGyro && in && in->gyroAvailable();
  startRot_ = transform().localRotation();
  startPos_ = transform().localPosition();
  startScale_ = transform().localScale();
  if (const GameObject* front = world().Find("centerCameraLocation")) {
    frontPos_ = front->transform.position();
  }
  if (isFound()) return;
  const TrophyManager* trophies = TrophyManager::Instance();
  const MaterialPtr mat = trophies ? trophies->getUnavailMat(myLevel) : nullptr;
  std::vector<MeshRenderer*> renderers;
  gameObject().GetComponentsInChildren(renderers, true);
  for (MeshRenderer* r : renderers) {
    if (unavailableMesh) r->mesh = unavailableMesh;
    if (mat) r->SetMaterial(mat);
  }
}

void TrophyRoomMesh::Animate() {
  if (busy_) return;
  TrophyRoomUI* room = TrophyRoomUI::Instance();
  if (!inFront_) {
    // The other model goes back first, since its SendBackNow opens the room panel; the close-up
    // call further down must come later to stay on screen.
    if (TrophyRoomMesh* other = inFront(); other && other != this) other->SendBackNow();
    // Its place now: the grid may have laid the room out anew since it started.
    startPos_ = transform().localPosition();
    startScale_ = transform().localScale();
    startRot_ = transform().localRotation();
    // The front point was read in world space, but LocalMove works in the parent's space.
    Vec3 front = frontPos_;
    if (const GameObject* parent = gameObject().parent())
      front = parent->transform.InverseTransformPoint(frontPos_);
    MoveTo(front, startScale_ * scaling, true);
    inFrontObj = this;
    if (room) room->CloseupPanel(std::string(name()));
  } else {
    MoveTo(startPos_, startScale_, false);
    ClearInFront();
    if (room) room->RoomPanel();
  }
}

void TrophyRoomMesh::MoveTo(Vec3 position, Vec3 scale, bool toFront) {
  busy_ = true;
  move_.Kill();
  scale_.Kill();
  move_ = Tweens::LocalMove(transform(), position, duration)
              .SetEase(ease)
              .SetUpdate(TweenUpdate::RealTime)
              .SetLink(*this);
  // Both tweens last equally long and this one alone reports the arrival, so Arrived runs once per
  // move.
  scale_ = Tweens::Scale(transform(), scale, duration)
               .SetEase(ease)
               .SetUpdate(TweenUpdate::RealTime)
               .SetLink(*this)
               .OnComplete([this, position, scale, toFront] { Arrived(position, scale, toFront); });
}

void TrophyRoomMesh::Arrived(Vec3 position, Vec3 scale, bool toFront) {
  transform().SetLocalPosition(position);
  transform().SetLocalScale(scale);
  busy_ = false;
  inFront_ = toFront;
  if (toFront) frontPortrait_ = ScreenIsPortrait();
}

// Leaves the rotation alone; Update eases it back over the next frames.
void TrophyRoomMesh::SendBackNow() {
  move_.Kill();
  scale_.Kill();
  transform().SetLocalPosition(startPos_);
  transform().SetLocalScale(startScale_);
  busy_ = false;
  // Either sign counts: on the way out only the shared reference is set, on the way back only
  // inFront_.
  const bool wasInFront = inFront_ || inFront() == this;
  inFront_ = false;
  if (inFront() == this) ClearInFront();
  if (wasInFront) {
    if (TrophyRoomUI* room = TrophyRoomUI::Instance()) room->RoomPanel();
  }
}

void TrophyRoomMesh::Update() {
  const float dt = world().time().unscaledDeltaTime();
  if (inFront_ && !busy_) {
    if (ScreenIsPortrait() != frontPortrait_) {
      SendBackNow();
      return;
    }
    rotAngle_ += 50.f * dt;
    const Input* in = Input::current();
    if (useGyro && in) {
      Quat tilt = in->gyroAttitude();
      // Keeps just w and the reversed x of the attitude, and normalises because dropping y and z
      // changes the length.
      tilt = glm::normalize(Quat{tilt.w, -tilt.x, 0.f, 0.f});
      transform().SetLocalRotation(tilt * QuatFromEuler({0.f, 0.f, rotAngle_}));
    } else {
      // Our models stand upright: a slow nod and a turn about their own height.
      const float t = static_cast<float>(world().time().realTime());
      transform().SetLocalRotation(startRot_ * QuatFromEuler({15.f * std::sin(t), rotAngle_, 0.f}));
    }
    return;
  }
  if (!inFront_ && !busy_) {
    // Closes a share of the remaining turn each frame: a fifth at 0.02 s. The cap at 1 stops a
    // frame longer than 0.1 s from turning past startRot_.
    transform().SetLocalRotation(
        glm::slerp(transform().localRotation(), startRot_, std::min(1.f, 10.f * dt)));
  }
}

}  // namespace pursuit
