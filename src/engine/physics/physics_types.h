#pragma once
// Small value types shared by the physics components, queries and events.
#include <cstdint>

#include "engine/core/math.h"

namespace pursuit {

class Collider;
class Rigidbody;
class GameObject;

// How AddForce and its relatives treat the vector they are given.
enum class ForceMode : uint8_t {
  Force,           // newtons, spread over the step, mass counts
  Acceleration,    // metres per second squared over the step, mass ignored
  Impulse,         // newton-seconds at once, mass counts
  VelocityChange,  // metres per second at once, mass ignored
};

// Per-axis locks of a rigidbody, in world axes. Velocity-driven cars lock x and
// z rotation so that contacts cannot tip them over.
enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6),
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) != 0;
}

// Layer masks have one bit per layer (0..31).
using LayerMask = uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
constexpr LayerMask LayerBit(int layer) { return 1u << static_cast<unsigned>(layer); }

// Whether a query reports trigger colliders.
enum class QueryTriggers : uint8_t { Ignore, Collide };

struct RaycastHit {
  Vec3 point{0.f};
  Vec3 normal{0.f};
  float distance = 0.f;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;    // the body the collider moves with, if any
  GameObject* gameObject = nullptr;  // the rigidbody's object, else the collider's
};

// What OnCollisionEnter receives: everything about the other side of the contact.
struct Collision {
  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // its rigidbody, or null for a static collider
  GameObject* gameObject = nullptr;  // the other rigidbody's object, else the collider's
  Vec3 point{0.f};                   // a contact point in world space
  Vec3 normal{0.f};                  // unit, pointing from the other side towards this one
  // The other side's velocity minus this side's at the contact, just before it.
  Vec3 relativeVelocity{0.f};
};

}  // namespace pursuit
