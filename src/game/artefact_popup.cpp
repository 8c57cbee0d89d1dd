/*
 * Runs the popup from enabling to switching itself off, using real-time tweens and two deadlines.
 * OnEnable clears the state, so AssignData has to come after it; AssignData starts the growth, and
 * the end of the mesh's tween calls Revealed. Revealed sets the deadline that Update watches, and
 * either that or a tap through ManualDestroy leads to Shrink. Once the rays have shrunk the object
 * is deactivated, and OnDisable ends the popup phase.
 */
#include "game/artefact_popup.h"

#include <cctype>

#include "audio/sound_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "game/game_manager.h"
#include "progress/my_utils.h"

namespace pursuit {

namespace {
void SetText(const Ref<Text>& t, std::string_view value) {
  if (Text* text = t.get()) text->SetText(value);
}
}  // namespace

// Lists every reference field of the class; a new one has to be added here too, or it is left out
// when references are remapped.
void ArtefactPopup::RemapRefs(RefRemap& remap) {
  remap(aMesh);
  remap(aRend);
  remap(jeesusvalot);
  remap(container);
  remap(particles);
  remap(title);
  remap(subtitle);
  remap(aCount);
}

double ArtefactPopup::now() const { return world().time().realTime(); }

void ArtefactPopup::OnEnable() {
  // Infinity keeps Update from closing the popup before Revealed sets a finite deadline.
  removeAt_ = std::numeric_limits<double>::infinity();
  waitUntil_ = now() + minWait;
  upscaling_ = true;
  shrinking_ = false;
  assigned_ = false;
  SetActive(container, true);
  if (MeshRenderer* r = aRend.get()) r->SetEnabled(false);
}

void ArtefactPopup::AssignData(MeshPtr mesh, std::string_view trophyTypeName) {
  removeAt_ = std::numeric_limits<double>::infinity();
  assigned_ = true;
  upscaling_ = true;
  SetText(title, "COLLECTED!");
  SetText(subtitle, "");
  // The name is only prepared here; Revealed puts it in the subtitle, which stays blank while the
  // mesh grows.
  trophyName_ = MyUtils::strCleanUp(std::string(trophyTypeName));
  for (char& c : trophyName_) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (MeshRenderer* r = aRend.get()) {
    r->mesh = std::move(mesh);
    r->SetEnabled(true);
  }
  if (GameManager* gm = GameManager::Instance()) gm->SetPopupPhase(true);
  GameObject* meshObject = aMesh.get();
  GameObject* rays = jeesusvalot.get();
  if (meshObject) meshObject->transform.SetLocalScale(Vec3(downscale));
  if (rays) {
    rays->transform.SetLocalScale(Vec3(0.05f));
    raysTween_ = Tweens::Scale(rays->transform, upscale, 0.8f)
                     .SetEase(Ease::OutQuad)
                     .SetUpdate(TweenUpdate::RealTime);
  }
  if (meshObject) {
    meshTween_ = Tweens::Scale(meshObject->transform, upscale, 1.5f)
                     .SetEase(Ease::OutQuad)
                     .SetUpdate(TweenUpdate::RealTime)
                     .SetLink(*this)
                     .OnComplete([this] { Revealed(); });
    meshObject->SetActive(true);
  } else {
    // With no mesh there is no tween to call Revealed, and removeAt_ would stay infinite, so the
    // reveal comes at once.
    Revealed();
  }
}

void ArtefactPopup::Revealed() {
  // Both deadlines count from the reveal: with the default times, a reveal at 100 s lets a tap
  // close the popup from 102 s on, and Update closes it once 104 s have passed.
  removeAt_ = now() + duration;
  waitUntil_ = now() + minWait;
  upscaling_ = false;
  if (ParticleSystem* p = particles.get()) p->Play();
  SetActive(container, false);
  SetText(subtitle, trophyName_);
  if (SoundManager* sound = SoundManager::Instance()) sound->TrophyReveal();
}

void ArtefactPopup::Update() {
  if (!shrinking_ && now() > removeAt_) Shrink();
}

void ArtefactPopup::ManualDestroy() {
  if (upscaling_ || shrinking_ || now() < waitUntil_) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->MenuClick();
  Shrink();
}

void ArtefactPopup::Shrink() {
  // Set before anything else, as it stops Update from calling Shrink again each frame and
  // restarting the tweens.
  shrinking_ = true;
  if (GameObject* m = aMesh.get()) {
    meshTween_.Kill();
    meshTween_ = Tweens::Scale(m->transform, downscale, 0.79f)
                     .SetEase(Ease::OutQuad)
                     .SetUpdate(TweenUpdate::RealTime);
  }
  GameObject* rays = jeesusvalot.get();
  // The rays' tween is what deactivates the object when it completes, so without rays that has to
  // happen here.
  if (!rays) {
    gameObject().SetActive(false);
    return;
  }
  raysTween_.Kill();
  raysTween_ = Tweens::Scale(rays->transform, 0.05f, 0.5f)
                   .SetEase(Ease::OutQuad)
                   .SetUpdate(TweenUpdate::RealTime)
                   .SetLink(*this)
                   .OnComplete([this] { gameObject().SetActive(false); });
}

void ArtefactPopup::OnDisable() {
  SetText(aCount, "");
  SetText(title, "");
  shrinking_ = false;
  // Only a popup that stopped the game resumes it.
  if (!assigned_) return;
  assigned_ = false;
  if (GameManager* gm = GameManager::Instance()) gm->SetPopupPhase(false);
}

}  // namespace pursuit
