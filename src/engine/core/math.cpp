/*
 * Converts between Euler angles and quaternions, measures angles and moves values towards a
 * target. The two Euler conversions must keep to one turn order, since EulerFromQuat reads its
 * angles from the matrix entries that order produces. LookRotation, Angle and MoveTowards test for
 * near-zero lengths before they divide. No state is kept here; SmoothDamp's velocity lives with
 * the caller.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace pursuit {

Quat QuatFromEuler(Vec3 degrees) {
  const Vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, kVecUp) * glm::angleAxis(r.x, kVecRight) *
         glm::angleAxis(r.z, kVecForward);
}

namespace {
float Wrap360(float deg) {
  float w = std::fmod(deg, 360.f);
  if (w < 0.f) w += 360.f;
  // A tiny negative such as -1e-6 rounds to exactly 360 in the line above and has to become 0.
  if (w >= 360.f) w -= 360.f;
  return w;
}
}  // namespace

Vec3 EulerFromQuat(Quat q) {
  // Rotation matrix m = Ry * Rx * Rz; read the angles back from its entries.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // glm is column major: m[col][row].
  const float sinX = std::clamp(-m[2][1], -1.f, 1.f);
  float x = std::asin(sinX);
  float y, z;
  // Both atan2 calls below rely on entries scaled by cos x, which is almost 0 past this limit.
  if (std::abs(sinX) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put the whole turn into y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.f;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  if (glm::dot(forward, forward) < 1e-12f) return kQuatIdentity;
  const Vec3 f = glm::normalize(forward);
  // The operand order gives +x for up = +y and f = +z; swapping it would roll the result by 180
  // degrees.
  Vec3 r = glm::cross(up, f);
  if (glm::dot(r, r) < 1e-12f) {
    // Looking straight along `up`: any right axis will do.
    r = glm::cross(std::abs(f.x) < 0.9f ? kVecRight : kVecForward, f);
  }
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

float Angle(Vec3 from, Vec3 to) {
  const float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denom < 1e-15f) return 0.f;
  // Rounding can push the cosine just past 1, where acos returns NaN.
  return glm::degrees(std::acos(std::clamp(glm::dot(from, to) / denom, -1.f, 1.f)));
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
  const float unsignedAngle = Angle(from, to);
  const float sign = glm::dot(axis, glm::cross(from, to)) < 0.f ? -1.f : 1.f;
  return unsignedAngle * sign;
}

float DeltaAngle(float current, float target) {
  float d = std::fmod(target - current, 360.f);
  if (d < 0.f) d += 360.f;
  // From 350 to 10: -340 becomes 20. From 10 to 350: 340 becomes -20.
  if (d > 180.f) d -= 360.f;
  return d;
}

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
  const Vec3 d = target - current;
  const float len = glm::length(d);
  if (len <= maxDelta || len < 1e-9f) return target;
  return current + d / len * maxDelta;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float maxChange = maxSpeed * smoothTime;
  // Limits speed by pulling the target closer: from 0 to 10 with smoothTime 1 and maxSpeed 2,
  // change is -2 and clampedTarget is 2.
  const float change = std::clamp(current - target, -maxChange, maxChange);
  const float clampedTarget = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float result = clampedTarget + (change + temp) * decay;
  // Never overshoot the target.
  if ((target - current > 0.f) == (result > target)) {
    result = target;
    velocity = deltaTime > 0.f ? (result - target) / deltaTime : 0.f;
  }
  return result;
}

}  // namespace pursuit
