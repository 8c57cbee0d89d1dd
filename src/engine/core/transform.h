#pragma once
// Position, rotation and scale of a scene object relative to its parent, with the
// world-space views the game code reads and writes.
#include <cstdint>

#include "engine/core/math.h"

namespace pursuit {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat q);
  void SetLocalScale(Vec3 s);
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
  // Product of the local scales up the hierarchy (rotation ignored, as for boxes).
  Vec3 lossyScale() const;
  void SetPosition(Vec3 p);
  void SetRotation(Quat q);
  void SetEulerAngles(Vec3 degrees) { SetRotation(QuatFromEuler(degrees)); }
  void SetPositionAndRotation(Vec3 p, Quat q);

  Vec3 forward() const { return rotation() * kVecForward; }
  Vec3 right() const { return rotation() * kVecRight; }
  Vec3 up() const { return rotation() * kVecUp; }

  // Kept until this transform or one above it is written: renderers, bodies and
  // game code read it many times a frame, often for children of the same car.
  Mat4 localToWorld() const;
  Mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  // Directions are rotated only, never scaled.
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }

  void Translate(Vec3 worldOffset) { SetPosition(position() + worldOffset); }
  // Turns by Euler degrees about the object's own axes.
  void Rotate(Vec3 degrees) { SetLocalRotation(localRotation_ * QuatFromEuler(degrees)); }
  void LookAt(Vec3 worldTarget, Vec3 worldUp = kVecUp);

  // Grows whenever this transform is written; systems that mirror the pose
  // (physics bodies, renderers) compare it with what they last saw.
  uint32_t version() const { return version_; }

 private:
  friend class GameObject;
  Transform* parent() const;

  GameObject* owner_;
  Vec3 localPosition_{0.f};
  Quat localRotation_{kQuatIdentity};
  Vec3 localScale_{1.f};
  uint32_t version_ = 0;
  mutable Mat4 worldMatrix_{1.f};
  mutable uint64_t worldStamp_ = 0;  // the PoseStamp worldMatrix_ was worked out at
  mutable bool worldKnown_ = false;
};

}  // namespace pursuit
