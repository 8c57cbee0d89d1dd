#pragma once
// Where frames go: the GL backend draws them, the null backend (headless runs and
// tests) only counts what would have been drawn.
#include <cstdint>
#include <vector>

#include "engine/render/render_frame.h"

namespace pursuit {

struct RenderStats {
  int drawCalls = 0;    // every draw the frame needs, UI included
  int meshBatches = 0;  // instanced opaque mesh draws
  int instances = 0;    // meshes drawn, opaque and transparent
  int triangles = 0;    // 3D triangles, UI excluded
  int transparentDraws = 0;
  int shadowBlobs = 0;
  int uiDraws = 0;
  bool postPass = false;
};

// What a frame costs, the same for every backend.
RenderStats CountFrame(const RenderFrame& frame);

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // Size of the drawable in pixels, before the next Render.
  virtual void Resize(int width, int height) = 0;
  virtual void Render(const RenderFrame& frame) = 0;
  // The last rendered image, top row first, 4 bytes per pixel. False when there
  // is none (the null backend).
  virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
  virtual const RenderStats& stats() const = 0;
};

class NullBackend : public RenderBackend {
 public:
  void Resize(int width, int height) override {
    width_ = width;
    height_ = height;
  }
  void Render(const RenderFrame& frame) override {
    stats_ = CountFrame(frame);
    ++framesRendered_;
  }
  bool ReadPixels(std::vector<uint8_t>&, int& width, int& height) override {
    width = width_;
    height = height_;
    return false;
  }
  const RenderStats& stats() const override { return stats_; }
  int framesRendered() const { return framesRendered_; }

 private:
  int width_ = 0, height_ = 0;
  int framesRendered_ = 0;
  RenderStats stats_;
};

}  // namespace pursuit
