/*
 * Swaps materials on a set of renderers and moves the object between collision layers. OnEnable
 * records the original materials once, enters the ghost layer and schedules Release; Update
 * flashes until `blinkDisabled` is set, either by Release or by the object being shrunk. `matskut`
 * runs parallel to `visibleMeshes`, and both ways out restore from it.
 */
#include "enemies/ghosting.h"

#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "vehicles/my_collision.h"
#include "world/pool_manager.h"

namespace pursuit {

float Ghosting::Now() const { return static_cast<float>(world().time().time()); }

bool Ghosting::Shrunk() {
  // Asked every frame for the whole run, so the component is looked up once.
  if (!myCol) myCol = GetComponent<MyCollision>();
  const MyCollision* c = myCol.get();
  return c && c->isShrunken();
}

void Ghosting::RemapRefs(RefRemap& remap) {
  remap(myCol);
  remap(visibleMeshes);
}

void Ghosting::ShowAll() {
  for (const Ref<Renderer>& r : visibleMeshes) {
    if (Renderer* mesh = r.get()) mesh->SetEnabled(true);
  }
}

void Ghosting::RestoreMaterials() {
  for (size_t i = 0; i < visibleMeshes.size() && i < matskut.size(); ++i) {
    if (Renderer* mesh = visibleMeshes[i].get()) mesh->SetMaterial(matskut[i]);
  }
}

void Ghosting::OnEnable() {
  if (!rendsStored) {
    if (visibleMeshes.empty()) {
      std::vector<Renderer*> found;
      gameObject().GetComponentsInChildren(found, true);
      for (Renderer* r : found) visibleMeshes.emplace_back(r);
    }
    matskut.clear();
    for (const Ref<Renderer>& r : visibleMeshes) {
      Renderer* mesh = r.get();
      // An empty renderer still gets a slot, so the indices of the two lists stay matched.
      matskut.push_back(mesh ? mesh->sharedMaterial : nullptr);
    }
    rendsStored = true;
  } else {
    // The last activation may have ended in mid-flash, so the originals go back on; they are not
    // recorded again, or a lamp colour could be stored as one.
    RestoreMaterials();
  }
  if (Shrunk()) {
    ShowAll();
    return;
  }
  // A Release still pending from an earlier activation would cut this period short.
  CancelInvoke();
  blinkDisabled = false;
  lastBlink = Now();
  gameObject().SetLayer(kGhostLayer);
  ShowAll();
  Invoke("Release", duration, [this] { Release(); });
}

void Ghosting::Update() {
  if (Shrunk()) {
    blinkDisabled = true;
    RestoreMaterials();
    ShowAll();
    SetEnabled(false);
    return;
  }
  if (blinkDisabled) return;
  // At the default 0.05 s per colour, a full red and blue cycle takes 0.1 s.
  if (Now() < lastBlink + blinkRate) return;
  lastBlink = Now();
  blinkLightPhase = !blinkLightPhase;
  const PoolManager* pools = PoolManager::Instance();
  const MaterialPtr& flash =
      pools ? (blinkLightPhase ? pools->redLight : pools->blueLight) : nullptr;
  if (!flash) return;
  for (const Ref<Renderer>& r : visibleMeshes) {
    if (Renderer* mesh = r.get()) mesh->SetMaterial(flash);
  }
}

void Ghosting::Release() {
  blinkDisabled = true;
  ShowAll();
  RestoreMaterials();
  if (!Shrunk()) gameObject().SetLayer(kPursuerLayer);
}

}  // namespace pursuit
