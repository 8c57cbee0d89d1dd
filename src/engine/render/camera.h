#pragma once
// A camera on a scene object: looks along the object's forward (+z) with its up
// (+y). Orthographic (the game's top-down view, sized by orthographicSize) or
// perspective (fieldOfView). Cameras draw in rising `depth` order; the main camera
// is the one tagged "MainCamera" (or, with none tagged, the first one enabled).
#include <cstdint>

#include "engine/core/component.h"
#include "engine/render/camera_math.h"
#include "engine/render/color.h"

namespace pursuit {

enum class CameraClear { SolidColor, DepthOnly, Nothing };

class Camera : public Cloneable<Camera> {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  bool orthographic = true;
  float orthographicSize = 5.f;  // half the view height in world units
  float fieldOfView = 60.f;      // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.f};
  CameraClear clearFlags = CameraClear::SolidColor;
  float depth = 0.f;
  uint32_t cullingMask = 0xffffffffu;  // one bit per object layer

  // The drawable the camera draws into (set by the render system).
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }
  float aspect() const {
    return static_cast<float>(pixelWidth_) / static_cast<float>(pixelHeight_);
  }
  Projection projection() const;
  Mat4 viewMatrix() const;
  Mat4 projectionMatrix() const;

  // Pixels from the top-left, y down; z = distance in front of the camera.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  ViewRay ScreenPointToRay(Vec2 screen) const;

  // The current world's main camera, or null.
  static Camera* main();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  int pixelWidth_ = kDefaultWidth;
  int pixelHeight_ = kDefaultHeight;
};

}  // namespace pursuit
