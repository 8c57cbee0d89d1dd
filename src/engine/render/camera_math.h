#pragma once
// Camera maths shared by the camera component, culling and the GL backend.
//
// Handedness: the world is y-up, z forward, x right, and a positive turn about y
// takes +z towards +x. A camera looks along its own +z with +y up and +x right.
// GL's view space looks down -z, so the view matrix is the inverse camera pose
// followed by a flip of z; without that flip the picture would come out mirrored.
#include "engine/core/math.h"
#include "engine/render/bounds.h"

namespace pursuit {

struct Projection {
  bool orthographic = true;
  float orthographicSize = 5.f;  // half the view height in world units
  float fieldOfView = 60.f;      // vertical, in degrees
  float nearClip = 0.3f;
  float farClip = 1000.f;
};

struct ViewRay {
  Vec3 origin{0.f};
  Vec3 direction{0.f, 0.f, 1.f};
};

Mat4 ViewMatrix(Vec3 position, Quat rotation);
Mat4 ProjectionMatrix(const Projection& p, float aspect);

// Screen points are in pixels from the top-left corner, y down (as touches and
// the UI); z is the distance in front of the camera in world units.
Vec3 WorldToScreen(const Mat4& view, const Mat4& projection, Vec3 world, Vec2 screenSize);
Vec3 ScreenToWorld(const Mat4& view, const Mat4& projection, Vec3 screen, Vec2 screenSize);
ViewRay ScreenToRay(const Mat4& view, const Mat4& projection, Vec2 screen, Vec2 screenSize);

// The six planes of a view volume (x, y, z normal pointing in, w offset).
struct Frustum {
  Vec4 planes[6];
  static Frustum FromViewProjection(const Mat4& viewProjection);
  // True when some part of the box may be inside.
  bool Intersects(const Bounds& box) const;
};

}  // namespace pursuit
