/*
 * Plays the spear and plate animations when the player's car enters, and a delayed call draws the
 * spears back. isDone holds off further hits until Retract clears it; OnEnable cancels a pending
 * Retract and rewinds the parts at once.
 */
#include "setpieces/spear_trap.h"

#include "setpieces/setpiece_calls.h"

namespace pursuit {

void SpearTrap::RemapRefs(RefRemap& remap) {
  for (auto& s : spears) remap(s);
  remap(triggerAnim);
  remap(myAudio);
}

void SpearTrap::OnEnable() {
  isDone = false;
  CancelInvoke();
  for (auto& s : spears) {
    if (AnimMover* m = s.get()) m->Rewind();
  }
  if (AnimMover* plate = triggerAnim.get()) plate->Rewind();
}

void SpearTrap::OnTriggerEnter(Collider& other) {
  if (isDone || !setpieces::IsPlayerCar(other)) return;
  isDone = true;
  for (auto& s : spears) {
    if (AnimMover* m = s.get()) m->Play();
  }
  if (AnimMover* plate = triggerAnim.get()) plate->Play();
  if (AudioSource* a = myAudio.get()) a->Play();
  Invoke("Retract", kRetract, [this] { Retract(); });
}

void SpearTrap::Retract() {
  for (auto& s : spears) {
    if (AnimMover* m = s.get()) m->PlayBackwards();
  }
  if (AnimMover* plate = triggerAnim.get()) plate->Rewind();
  // Cleared as the spears start back, without waiting for them to finish.
  isDone = false;
}

}  // namespace pursuit
