/*
 * Reads and writes a pose in world space while storing only the local one, by walking up the
 * owner's parents. Local setters store a value and raise version_; world setters convert through
 * the parent and end in those same setters. localToWorld recurses to the root and keeps its matrix
 * under the hierarchy's PoseStamp.
 */
#include "engine/core/transform.h"

#include "engine/core/game_object.h"
#include "engine/core/pose_stamp.h"

namespace pursuit {

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform : nullptr;
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  ++version_;
}

void Transform::SetLocalRotation(Quat q) {
  // Repeated products, as in Rotate, drift from unit length, and mat4_cast needs a unit quaternion
  // to give a pure rotation.
  localRotation_ = glm::normalize(q);
  ++version_;
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  ++version_;
}

Mat4 Transform::localToWorld() const {
  const uint64_t stamp = PoseStamp(*owner_);
  if (worldKnown_ && worldStamp_ == stamp) return worldMatrix_;
  // Translation * rotation * scale, written out: the rotation's columns scaled,
  // the position as the last column.
  Mat4 local = glm::mat4_cast(localRotation_);
  // Scaling columns applies the scale before the rotation: a scale of (2, 1, 1) doubles only the
  // first column.
  local[0] *= localScale_.x;
  local[1] *= localScale_.y;
  local[2] *= localScale_.z;
  local[3] = Vec4(localPosition_, 1.f);
  const Transform* p = parent();
  worldMatrix_ = p ? p->localToWorld() * local : local;
  worldStamp_ = stamp;
  worldKnown_ = true;
  return worldMatrix_;
}

Vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * localRotation_ : localRotation_;
}

Vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(Vec3 p) {
  const Transform* par = parent();
  // Needs a parent matrix that can be inverted, so no zero scale above this object.
  SetLocalPosition(par ? par->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quat q) {
  const Transform* par = parent();
  SetLocalRotation(par ? glm::inverse(par->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
  // Each call converts through the parent alone, so their order doesn't matter; version_ rises by
  // two.
  SetPosition(p);
  SetRotation(q);
}

Vec3 Transform::TransformPoint(Vec3 local) const { return Vec3(localToWorld() * Vec4(local, 1.f)); }

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  return Vec3(worldToLocal() * Vec4(world, 1.f));
}

void Transform::LookAt(Vec3 worldTarget, Vec3 worldUp) {
  const Vec3 d = worldTarget - position();
  if (glm::dot(d, d) < 1e-12f) return;  // looking at itself: keep the rotation
  SetRotation(LookRotation(worldTarget - position(), worldUp));
}

}  // namespace pursuit
