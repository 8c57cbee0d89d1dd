/*
 * A trigger with a timed re-arm: the player's car hides the sand, opens the doors and prepares the
 * bombing, then two delayed calls launch the missiles and put them away again. isDone blocks
 * further hits from the first one until Close or a new activation clears it. Empty references are
 * skipped, so a silo may lack parts.
 */
#include "setpieces/missile_silo.h"

#include "engine/core/world.h"
#include "game/game_manager.h"
#include "progress/pref_keys.h"
#include "setpieces/setpiece_calls.h"

namespace pursuit {

void MissileSilo::RemapRefs(RefRemap& remap) {
  for (auto& r : sand) remap(r);
  for (auto& d : siloDoors) remap(d);
  for (auto& m : missiles) remap(m);
  remap(dustTemplate);
}

void MissileSilo::Awake() { setpieces::KeepStoredCount(pref::kMissilesLaunched); }

void MissileSilo::OnEnable() {
  isDone = false;
  // Drops a Launch or Close still pending from before, which would otherwise act on the freshly
  // reset silo.
  CancelInvoke();
  for (auto& d : siloDoors) {
    if (AnimMover* m = d.get()) m->Rewind();
  }
  for (auto& ref : missiles) {
    if (AnimMover* m = ref.get()) {
      m->Rewind();
      m->gameObject().SetActive(false);
    }
  }
  for (auto& r : sand) {
    if (Renderer* s = r.get()) s->SetEnabled(true);
  }
}

void MissileSilo::OnTriggerEnter(Collider& other) {
  if (isDone || !setpieces::IsPlayerCar(other)) return;
  isDone = true;
  for (auto& r : sand) {
    Renderer* s = r.get();
    if (!s) continue;
    s->SetEnabled(false);
    if (const GameObject* dust = dustTemplate.get())
      world().Instantiate(*dust, s->transform().position(), kQuatIdentity);
  }
  for (auto& d : siloDoors) {
    if (AnimMover* m = d.get()) m->Play();
  }
  if (GameManager* gm = GameManager::Instance()) gm->PrepareBombing(*this);
  Invoke("Launch", kLaunchDelay, [this] { Launch(); });
  // Both delays run from the trigger: with 1.2 and 5 s, Close comes 3.8 s after Launch.
  Invoke("Close", kReArmDelay, [this] { Close(); });
}

void MissileSilo::Launch() {
  int launched = 0;
  for (auto& ref : missiles) {
    AnimMover* m = ref.get();
    if (!m) continue;
    m->gameObject().SetActive(true);
    m->Play();
    ++launched;
  }
  ++launches;
  // Empty missile slots are not counted, and with none filled the stored total is not written.
  if (launched > 0) setpieces::AddToStoredCount(pref::kMissilesLaunched, launched);
}

void MissileSilo::Close() {
  for (auto& d : siloDoors) {
    if (AnimMover* m = d.get()) m->PlayBackwards();
  }
  for (auto& ref : missiles) {
    if (AnimMover* m = ref.get()) {
      m->Rewind();
      m->gameObject().SetActive(false);
    }
  }
  isDone = false;
}

}  // namespace pursuit
