#pragma once
// One kind's model in the trophy room. A found kind shows in its own colours,
// the rest as a plain shape in the unavailable material of its stage. Chosen
// (tapped, or picked with keys or pad), it moves to the front of the room at a
// larger size and turns there while the close-up shows its name; chosen again
// it goes back to its place. Only one model is in front at a time.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/mesh.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"
#include "progress/trophy_types.h"

namespace pursuit {

class TrophyRoomMesh : public Cloneable<TrophyRoomMesh> {
 public:
  TrophyType trophyType = TrophyType::shoppingCart;
  int myLevel = 0;  // the stage, for the unavailable material
  float scaling = 2.7f;
  float duration = 0.25f;
  Ease ease = Ease::InOutQuad;
  int myLoops = 1;
  bool useGyro = false;
  // A plain white copy of the model, drawn in the unavailable material.
  MeshPtr unavailableMesh;

  // The model now in front, if any.
  static TrophyRoomMesh* inFront();
  static void ClearInFront();

  // To the front, or back from it; ignored while moving.
  void Animate();
  // Back to its place at once (the back button, a turned screen).
  void SendBackNow();
  bool isBusy() const { return busy_; }
  bool isInFront() const { return inFront_; }
  bool isFound() const;
  std::string_view name() const { return TrophyTypes::name(trophyType); }

  void Start() override;
  void Update() override;

 private:
  void MoveTo(Vec3 position, Vec3 scale, bool toFront);
  void Arrived(Vec3 position, Vec3 scale, bool toFront);

  Quat startRot_{1.f, 0.f, 0.f, 0.f};
  Vec3 startPos_{0.f}, startScale_{1.f};
  Vec3 frontPos_{0.f};
  bool busy_ = false;
  bool inFront_ = false;
  bool frontPortrait_ = false;  // the orientation it came to the front in
  float rotAngle_ = 0.f;
  TweenHandle move_, scale_;
};

}  // namespace pursuit
