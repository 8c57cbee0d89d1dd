#pragma once
// The popup that shows a trophy the player has just picked up: the game stops,
// light rays and the trophy grow into view, the trophy's name appears, and the
// popup closes by itself after a while or when tapped (not too soon). All of it
// runs in real time because the game's clock is stopped meanwhile.
#include <limits>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/mesh.h"
#include "engine/tween/tween_handle.h"

namespace pursuit {

class MeshRenderer;
class ParticleSystem;
class Text;

class ArtefactPopup : public Cloneable<ArtefactPopup> {
 public:
  float downscale = 0.1f, upscale = 1.f;
  float duration = 4.f;  // real seconds shown once revealed
  float minWait = 2.f;   // real seconds before a tap may close it
  ObjectRef aMesh;
  Ref<MeshRenderer> aRend;
  ObjectRef jeesusvalot;  // the light rays
  ObjectRef container;    // what is shown before the reveal
  Ref<ParticleSystem> particles;
  Ref<Text> title, subtitle, aCount;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // The found trophy: its mesh and its type's name as written in code
  // ("GoldenWheel"), shown as words in capitals ("GOLDEN WHEEL").
  void AssignData(MeshPtr mesh, std::string_view trophyTypeName);
  // A tap on the popup.
  void ManualDestroy();

  bool isGrowing() const { return upscaling_ && assigned_; }
  bool isShrinking() const { return shrinking_; }
  const std::string& trophyName() const { return trophyName_; }

  void RemapRefs(RefRemap& remap) override;

 private:
  void Revealed();
  void Shrink();
  double now() const;

  double removeAt_ = std::numeric_limits<double>::infinity();
  double waitUntil_ = 0.0;
  bool upscaling_ = false;
  bool shrinking_ = false;
  bool assigned_ = false;
  std::string trophyName_;
  TweenHandle meshTween_, raysTween_;
};

}  // namespace pursuit
