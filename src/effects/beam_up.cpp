#include "effects/beam_up.h"

#include "enemies/cop_ai.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "vehicles/my_collision.h"
#include "world/collision_layers.h"
#include "world/one_use_effect.h"
#include "world/pool_manager.h"

namespace pursuit {

void BeamUp::Awake() {
  if (!myAI) myAI = GetComponent<CopAI>();
  if (!myColli) myColli = GetComponent<MyCollision>();
  if (!rb) rb = GetComponent<Rigidbody>();
}

void BeamUp::OnEnable() {
  // Back from the pool after a beam: on the ground, driving. (A pursuer that
  // was never beamed keeps the layer its spawn-in gives it.)
  if (!beaming_) return;
  beaming_ = false;
  gameObject().SetLayerRecursively(kPursuerLayer);
  if (CopAI* ai = myAI.get()) ai->SetEnabled(true);
  if (Rigidbody* body = rb.get())
    body->constraints = static_cast<RigidbodyConstraints>(savedConstraints_);
}

void BeamUp::OnDisable() { CancelInvoke("Kill"); }

void BeamUp::BeamMeUp() {
  const Vec3 at = transform().position();
  if (PoolManager* pools = PoolManager::Instance()) {
    if (const GameObject* beam = pools->beam.get()) PlayOneUseEffect(world(), *beam, at);
  }
  gameObject().SetLayerRecursively(kAirLayer);
  if (CopAI* ai = myAI.get()) ai->SetEnabled(false);
  if (Rigidbody* body = rb.get()) {
    if (!beaming_) savedConstraints_ = static_cast<uint32_t>(body->constraints);
    // Free to spin about the vertical while it rises.
    body->constraints =
        RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
    body->SetVelocity({0.f, kRiseSpeed, 0.f});
    body->SetAngularVelocity({0.f, kSpin, 0.f});
  }
  beaming_ = true;
  Invoke("Kill", kWreckAfter, [this] { Kill(); });
}

void BeamUp::Kill() {
  if (MyCollision* c = myColli.get()) c->ClearKill(false);
}

void BeamUp::RemapRefs(RefRemap& remap) {
  remap(myAI);
  remap(myColli);
  remap(rb);
}

}  // namespace pursuit
