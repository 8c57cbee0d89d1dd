#pragma once
// The OpenGL 3.3 core backend. The platform layer makes a GL 3.3 core context
// current, creates the backend with CreateGlBackend(), calls Resize() with the
// drawable size whenever it changes, and destroys the backend (with its world)
// while the context is still current. GL functions come from libepoxy.
#include <memory>

#include "engine/render/render_backend.h"

namespace pursuit {

// Null (with a platform-log line saying why) when the current context is not
// desktop GL 3.3 or a shader does not build.
std::unique_ptr<RenderBackend> CreateGlBackend();

}  // namespace pursuit
