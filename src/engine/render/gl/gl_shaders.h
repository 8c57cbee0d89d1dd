#pragma once
// GLSL 3.30 sources of the renderer's programs.
namespace pursuit::gl::shaders {

// Meshes (instanced, per-vertex flat lighting) and, with constant instance and
// normal attributes, the world-space geometry of lines, trails and particles.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Soft dark patches on the ground.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// Full-screen passes: bright-pass downsample, blur, and the final composite.
extern const char* const kFullscreenVertex;
extern const char* const kBrightFragment;
extern const char* const kBlurFragment;
extern const char* const kCompositeFragment;
// The vignette alone, blended straight over the window (no offscreen copy).
extern const char* const kVignetteFragment;
// The UI: textured coloured triangles in window pixels.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace pursuit::gl::shaders
