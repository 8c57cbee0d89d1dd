/*
 * Gives a ball one random spin and shove when it is enabled, then answers each collision with a
 * kick, a sound or nothing. Awake looks up the body and audio source where none were assigned, and
 * the later methods use them. Either may be missing: the ball then just goes without that push or
 * sound.
 */
#include "effects/rantapallo.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "world/collision_layers.h"

namespace pursuit {

namespace {
constexpr float kAway = 1.35f, kUp = 1.6f, kSpin = 120.f;
}  // namespace

void Rantapallo::Awake() {
  if (!rb) rb = GetComponent<Rigidbody>();
  if (!myAudio) myAudio = GetComponent<AudioSource>();
}

void Rantapallo::OnEnable() {
  Random& random = world().random();
  a = random.Range(-2.f * torque, -torque);
  b = random.Range(torque, 2.f * torque);
  const float z = transform().position().z;
  // With torque at 50, a lies in -100 to -50 and b in 50 to 100. At z = 35 the ball takes a, say
  // -80, and the force below becomes -40 along forward, against its offset. Within 30 of the
  // middle either sign will do.
  if (z > kEdge) {
    randomTorque = a;
  } else if (z < -kEdge) {
    randomTorque = b;
  } else {
    randomTorque = random.Value() < 0.5f ? a : b;
  }
  Rigidbody* body = rb.get();
  if (!body) return;
  body->AddTorque(kVecForward * random.Range(-torque, torque), ForceMode::Impulse);
  body->AddTorque(kVecRight * randomTorque, ForceMode::Impulse);
  body->AddForce(kVecForward * (randomTorque * 0.5f), ForceMode::Impulse);
}

void Rantapallo::Sound() {
  if (AudioSource* audio = myAudio.get()) {
    audio->pitch = world().random().Range(0.94f, 1.06f);
    audio->Play();
  }
}

void Rantapallo::OnCollisionEnter(const Collision& collision) {
  const GameObject* other = collision.gameObject;
  if (!other) return;
  const int layer = other->layer();
  if ((myMask & LayerBit(layer)) != 0) {
    Sound();
    Rigidbody* body = rb.get();
    if (!body) return;
    Vec3 away = transform().position() - collision.point;
    // A contact at the ball's very centre gives no direction, and normalizing it would divide by
    // zero; the upward part then does the work.
    if (glm::dot(away, away) > 1e-8f) away = glm::normalize(away);
    body->AddForce((away * kAway + kVecUp * kUp) * pow, ForceMode::Impulse);
    Random& random = world().random();
    body->AddTorque(kVecForward * random.Range(-kSpin, kSpin), ForceMode::Impulse);
    body->AddTorque(kVecRight * random.Range(-kSpin, kSpin), ForceMode::Impulse);
  } else if (layer == kGroundLayer && glm::length(collision.relativeVelocity) > kGroundSoundSpeed) {
    Sound();
  }
}

void Rantapallo::RemapRefs(RefRemap& remap) {
  remap(myAudio);
  remap(rb);
}

}  // namespace pursuit
