#pragma once
// Vector maths for the whole game. The world is y-up with z forward and x to the
// right, the way the game's content is laid out; a positive turn about y takes
// forward (+z) towards right (+x).
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace pursuit {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kVecZero{0.f, 0.f, 0.f};
inline constexpr Vec3 kVecOne{1.f, 1.f, 1.f};
inline constexpr Vec3 kVecUp{0.f, 1.f, 0.f};
inline constexpr Vec3 kVecRight{1.f, 0.f, 0.f};
inline constexpr Vec3 kVecForward{0.f, 0.f, 1.f};
inline const Quat kQuatIdentity{1.f, 0.f, 0.f, 0.f};

// Rotation from Euler angles in degrees: z first, then x, then y.
Quat QuatFromEuler(Vec3 degrees);
// Euler angles in degrees, each in [0, 360), that QuatFromEuler turns back into q.
Vec3 EulerFromQuat(Quat q);
// Rotation whose forward axis points along `forward` with `up` as near to up as it can be.
Quat LookRotation(Vec3 forward, Vec3 up = kVecUp);
// Signed angle in degrees from `from` to `to` about `axis`.
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);
// Unsigned angle in degrees between two directions.
float Angle(Vec3 from, Vec3 to);
// Shortest difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
float Clamp01(float v);
float Lerp(float a, float b, float t);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);
// Critically damped approach to `target` that reaches it in about `smoothTime`
// seconds; `velocity` carries the motion from call to call.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);

}  // namespace pursuit
