#pragma once
// A world with the renderer (null backend, so particles and glows run as in the
// game) and the game's pool manager with every real effect template.
#include <gtest/gtest.h>

#include <string_view>

#include "content/effects/effect_templates.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "world/destroy_delay_cs.h"
#include "world/pool_manager.h"

namespace pursuit::testing {

inline constexpr const char* kPoolNames[] = {
    "explosionMedium", "explosionLarge", "flash", "flashLarge", "ghostExplosion", "debrisExplosion",
    "iceExplosion",    "fire",           "radar", "turbolane",  "pillar"};

class PoolWorld : public ::testing::Test {
 protected:
  PoolWorld() { world.AddSystem<RenderSystem>(world); }

  void Boot() {
    content::CreatePoolManager(world);
    Frame();
  }
  void Frame(double dt = 1.0 / 60.0) { world.Frame(dt); }
  void Run(double seconds, double dt = 1.0 / 60.0) {
    for (double t = 0.0; t < seconds - 1e-9; t += dt) world.Frame(dt);
  }

  PoolManager& pools() { return *PoolManager::Instance(); }
  int Busy(std::string_view name) {
    const Pooleri* p = pools().pool(name);
    return p ? static_cast<int>(p->pooledObj.size()) - p->freeCount() : -1;
  }
  int Size(std::string_view name) {
    const Pooleri* p = pools().pool(name);
    return p ? static_cast<int>(p->pooledObj.size()) : -1;
  }

  World world{7};
};

}  // namespace pursuit::testing
