/*
 * Feeds the owning object's pose and the camera's lens fields into the functions of camera_math.
 * Matrices are worked out anew on each call, so a moved object or changed field counts at once.
 * The pixel size used for aspect and screen points is the one last stored in pixelWidth_ and
 * pixelHeight_.
 */
#include "engine/render/camera.h"

#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace pursuit {

Projection Camera::projection() const {
  return {orthographic, orthographicSize, fieldOfView, nearClipPlane, farClipPlane};
}

Mat4 Camera::viewMatrix() const {
  return ViewMatrix(transform().position(), transform().rotation());
}

Mat4 Camera::projectionMatrix() const { return ProjectionMatrix(projection(), aspect()); }

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  return WorldToScreen(viewMatrix(), projectionMatrix(), world,
                       {static_cast<float>(pixelWidth_), static_cast<float>(pixelHeight_)});
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  return ScreenToWorld(viewMatrix(), projectionMatrix(), screen,
                       {static_cast<float>(pixelWidth_), static_cast<float>(pixelHeight_)});
}

ViewRay Camera::ScreenPointToRay(Vec2 screen) const {
  return ScreenToRay(viewMatrix(), projectionMatrix(), screen,
                     {static_cast<float>(pixelWidth_), static_cast<float>(pixelHeight_)});
}

Camera* Camera::main() {
  World* world = World::current();
  if (!world) return nullptr;
  // With a render system its answer is final, even when null; the search below is not tried.
  if (auto* system = world->system<RenderSystem>()) return system->mainCamera();
  // No renderer in this world (a bare test): look the cameras up directly.
  Camera* first = nullptr;
  for (Camera* c : world->FindObjectsOfType<Camera>()) {
    if (!c->enabled()) continue;
    if (c->gameObject().tag == "MainCamera") return c;
    // Remembered only as a fallback: a tagged camera later in the list still wins.
    if (!first) first = c;
  }
  return first;
}

void Camera::OnEnable() {
  // Without a render system this does nothing, and main() finds the camera by searching.
  if (auto* system = world().system<RenderSystem>()) system->Register(*this);
}

void Camera::OnDisable() {
  if (auto* system = world().system<RenderSystem>()) system->Unregister(*this);
}

}  // namespace pursuit
