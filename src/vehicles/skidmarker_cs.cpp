/*
 * Turns a car's skid flag into a strip of pooled quads behind one wheel. Start finds the car and
 * attaches the smoke, then Update calls LayQuad on each sliding frame. The skidding flag and
 * lastPos carry the strip from one frame to the next.
 */
#include "vehicles/skidmarker_cs.h"

#include "enemies/cop_ai.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/game_manager.h"
#include "vehicles/car_ctrl.h"
#include "vehicles/skid_pooler.h"

namespace pursuit {

void SkidmarkerCS::RemapRefs(RefRemap& remap) {
  remap(carCtrl);
  remap(copAI);
  remap(smoke);
}

void SkidmarkerCS::Start() {
  GameManager* gm = GameManager::Instance();
  if (!gm) {
    world().Destroy(this);
    return;
  }
  if (!carCtrl && !copAI) {
    carCtrl = gameObject().GetComponentInParent<CarCtrl>();
    if (!carCtrl) copAI = gameObject().GetComponentInParent<CopAI>();
  }
  if (const GameObject* t = gm->skidSmoke.get(); t && !smoke) {
    GameObject* puff =
        world().Instantiate(*t, transform().position(), transform().rotation(), &gameObject());
    if (puff) {
      puff->SetActive(true);
      smoke = puff->GetComponent<ParticleSystem>();
    }
  }
  SetSmoke(false);
}

bool SkidmarkerCS::CarSlides() const {
  if (const CarCtrl* c = carCtrl.get()) return c->skid;
  if (const CopAI* ai = copAI.get()) return ai->skid;
  return false;
}

void SkidmarkerCS::SetSmoke(bool on) {
  if (ParticleSystem* p = smoke.get()) {
    p->emissionEnabled = on;
    if (on && !p->isPlaying()) p->Play();
  }
}

void SkidmarkerCS::Update() {
  const GameManager* gm = GameManager::Instance();
  const bool exempt = gm && (gm->isItemActive(kTransformerItem) || gm->isItemActive(kAutoJumpItem));
  if (!disabled && !exempt) {
    if (CarSlides()) {
      LayQuad();
    } else {
      skidding = false;
    }
    // skidding turns true only once LayQuad has laid a mark, so a slide that begins with an empty
    // pool makes no smoke yet.
    SetSmoke(skidding);
  } else if (skidding) {
    skidding = false;
    SetSmoke(false);
  }
}

void SkidmarkerCS::LayQuad() {
  SkidPooler* pooler = SkidPooler::current();
  GameObject* mark = pooler ? pooler->GetPooledObject() : nullptr;
  // lastPos stays as it was, so the next mark laid bridges the gap if it is still within reach.
  if (!mark) return;
  auto* renderer = mark->GetComponent<MeshRenderer>();
  Mesh* mesh = renderer ? renderer->mesh.get() : nullptr;
  if (!mesh || mesh->positions.size() != 4) return;

  const Vec3 p = transform().position();
  const Quat r = transform().rotation();
  const float w = markWidth;
  const Vec3 right = p + r * Vec3(w, 0.02f, 0.f);
  const Vec3 left = p + r * Vec3(-w, 0.02f, 0.f);
  if (skidding) {
    // Joined to the last quad unless the wheel has jumped away from it.
    const float reach = 10.f * w;
    // Each end is tested separately; a width of 0.2 allows 2 units.
    vertices[0] = glm::distance(p, lastPos[0]) < reach ? lastPos[0] : right;
    vertices[1] = glm::distance(p, lastPos[1]) < reach ? lastPos[1] : left;
    vertices[2] = left;
    vertices[3] = right;
  } else {
    // A strip opens with a zero-length quad that only records the edge the next one joins.
    vertices = {right, left, left, right};
    skidding = true;
  }
  lastPos = {right, left};
  for (size_t i = 0; i < 4; ++i) mesh->positions[i] = vertices[i];
  mesh->Apply();
  // Activated last, so the mark appears with its new corners and SkidFade starts timing now.
  mark->SetActive(true);
}

}  // namespace pursuit
