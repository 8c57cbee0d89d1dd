/*
 * Adds the light to the world's render system on enable and removes it on disable, doing nothing
 * without such a system.
 */
#include "engine/render/light.h"

#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace pursuit {

Vec3 Light::direction() const { return transform().forward(); }

void Light::OnEnable() {
  if (auto* system = world().system<RenderSystem>()) system->Register(*this);
}

void Light::OnDisable() {
  if (auto* system = world().system<RenderSystem>()) system->Unregister(*this);
}

}  // namespace pursuit
