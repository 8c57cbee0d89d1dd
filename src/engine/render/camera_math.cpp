/*
 * Builds view and projection matrices, moves points between world space and pixels, and tests
 * boxes against the view volume. Going from pixels back to the world undoes the projection first
 * and the view second, so both directions need the same matrices and screen size.
 */
#include "engine/render/camera_math.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace pursuit {

Mat4 ViewMatrix(Vec3 position, Quat rotation) {
  const Mat4 pose = glm::translate(Mat4(1.f), position) * glm::mat4_cast(rotation);
  return glm::scale(Mat4(1.f), Vec3(1.f, 1.f, -1.f)) * glm::inverse(pose);
}

Mat4 ProjectionMatrix(const Projection& p, float aspect) {
  // Near and far are pushed apart here because equal planes would divide by zero in the matrix.
  const float nearClip = p.nearClip > 1e-4f ? p.nearClip : 1e-4f;
  const float farClip = p.farClip > nearClip + 1e-3f ? p.farClip : nearClip + 1e-3f;
  if (aspect <= 0.f) aspect = 1.f;
  if (p.orthographic) {
    const float h = p.orthographicSize;
    // A size of 5 at 1280x720 gives h = 5 and w = 5 * 1.778 = 8.89.
    const float w = h * aspect;
    return glm::ortho(-w, w, -h, h, nearClip, farClip);
  }
  const float fov = glm::clamp(p.fieldOfView, 0.01f, 179.f);
  return glm::perspective(glm::radians(fov), aspect, nearClip, farClip);
}

Vec3 WorldToScreen(const Mat4& view, const Mat4& projection, Vec3 world, Vec2 screenSize) {
  const Vec4 eye = view * Vec4(world, 1.f);
  const Vec4 clip = projection * eye;
  const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  const Vec2 ndc{clip.x / w, clip.y / w};
  // Pixel y runs against ndc.y: with 720 rows, 1 maps to 0 and -1 to 720. Eye z is negative in
  // front, hence the minus.
  return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (0.5f - ndc.y * 0.5f) * screenSize.y, -eye.z};
}

namespace {
// Eye-space point on the ray through a pixel, at eye depth `distance`.
Vec3 EyePoint(const Mat4& projection, Vec2 screen, Vec2 size, float distance) {
  const Vec2 ndc{screen.x / size.x * 2.f - 1.f, 1.f - screen.y / size.y * 2.f};
  const Mat4 inv = glm::inverse(projection);
  // Unproject the near and far plane points and walk to the asked depth.
  Vec4 a = inv * Vec4(ndc, -1.f, 1.f);
  Vec4 b = inv * Vec4(ndc, 1.f, 1.f);
  const Vec3 pa = Vec3(a) / a.w, pb = Vec3(b) / b.w;
  // pa.z is -near and pb.z is -far, so planes at 1 and 101 with distance 51 give t = (51 - 1) / (1
  // + 101 - 2) = 0.5.
  const float t = (distance + pa.z) / (pa.z - pb.z);
  return pa + (pb - pa) * t;
}
}  // namespace

Vec3 ScreenToWorld(const Mat4& view, const Mat4& projection, Vec3 screen, Vec2 screenSize) {
  const Vec3 eye = EyePoint(projection, Vec2(screen), screenSize, screen.z);
  return Vec3(glm::inverse(view) * Vec4(eye, 1.f));
}

ViewRay ScreenToRay(const Mat4& view, const Mat4& projection, Vec2 screen, Vec2 screenSize) {
  const Mat4 toWorld = glm::inverse(view);
  // Two depths under one pixel give a direction that holds for both projections. The origin is at
  // depth 1, not at the camera.
  const Vec3 a = Vec3(toWorld * Vec4(EyePoint(projection, screen, screenSize, 1.f), 1.f));
  const Vec3 b = Vec3(toWorld * Vec4(EyePoint(projection, screen, screenSize, 2.f), 1.f));
  return {a, glm::normalize(b - a)};
}

Frustum Frustum::FromViewProjection(const Mat4& m) {
  // Rows of the matrix combine into the clip planes (glm is column major).
  auto row = [&](int r) { return Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
  Frustum f;
  // Unnormalised planes: the sign of a plane test is right, but its value is no distance.
  f.planes[0] = row(3) + row(0);
  f.planes[1] = row(3) - row(0);
  f.planes[2] = row(3) + row(1);
  f.planes[3] = row(3) - row(1);
  f.planes[4] = row(3) + row(2);
  f.planes[5] = row(3) - row(2);
  return f;
}

bool Frustum::Intersects(const Bounds& box) const {
  for (const Vec4& p : planes) {
    // The box corner furthest along the plane normal.
    const Vec3 v{p.x >= 0.f ? box.max.x : box.min.x, p.y >= 0.f ? box.max.y : box.min.y,
                 p.z >= 0.f ? box.max.z : box.min.z};
    // If even this corner is behind one plane, the whole box is outside. Passing all six does not
    // prove overlap.
    if (p.x * v.x + p.y * v.y + p.z * v.z + p.w < 0.f) return false;
  }
  return true;
}

}  // namespace pursuit
