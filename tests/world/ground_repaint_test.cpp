// The round-change repaint: the new ground colour spreads outward from the car,
// one mesh a frame near it and five a frame further out, each mesh flashing for
// one frame first; a second round change restarts from the nearest mesh.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/box_mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "enemies/spawn_rate.h"
#include "world/ground_manager.h"
#include "world/ground_part.h"
#include "world/spawn_set.h"

namespace pursuit::testing {
namespace {

struct RepaintRig {
  explicit RepaintRig(int meshes) {
    GameObject& go = world.CreateObject("GroundManager");
    manager = &go.AddComponent<GroundManager>();
    for (int round = 0; round < 3; ++round) {
      manager->mats.push_back({{MakeMaterial(Color{0.1f * round, 0.5f, 0.5f}), MakeMaterial(kWhite)}});
    }
    manager->prosentti = 0.f;  // no variants: every mesh takes entry 0
    flash = MakeMaterial(Color{1.f, 0.f, 1.f});
    // Meshes placed in a scrambled order, mesh i at distance 3 + i from the car.
    for (int n = 0; n < meshes; ++n) {
      const int i = (n * 7) % meshes;
      GameObject& m = world.CreateObject("Ground");
      m.SetActive(false);
      m.transform.SetPosition({3.f + i, 0.f, 0.f});
      m.AddComponent<MeshRenderer>(MakeBoxMesh(), nullptr);
      m.AddComponent<GroundPart>().temp = flash;
      m.SetActive(true);
      byDistance.resize(static_cast<size_t>(meshes));
      byDistance[static_cast<size_t>(i)] = m.GetComponent<MeshRenderer>();
    }
    world.Frame(1.0 / 60);
  }
  // How many meshes, nearest first, already show `m` (and none further out).
  int PaintedPrefix(const MaterialPtr& m) const {
    int n = 0;
    while (n < static_cast<int>(byDistance.size()) && byDistance[static_cast<size_t>(n)]->sharedMaterial == m) ++n;
    for (size_t k = static_cast<size_t>(n) + 1; k < byDistance.size(); ++k) {
      if (byDistance[k]->sharedMaterial == m) return -1;  // painted out of order
    }
    return n;
  }

  World world{9};
  GroundManager* manager = nullptr;
  MaterialPtr flash;
  std::vector<MeshRenderer*> byDistance;
};

TEST(GroundRepaint, SpreadsFromTheCarOneMeshAFrameThenFive) {
  RepaintRig rig(50);
  ASSERT_EQ(rig.manager->groundList.size(), 50u);
  EXPECT_EQ(rig.byDistance[0]->sharedMaterial, rig.manager->mats[0].materials[0]) << "taken when placed";
  rig.manager->NextMat();
  const MaterialPtr next = rig.manager->mats[1].materials[0];
  EXPECT_TRUE(rig.manager->busy);
  std::vector<int> painted;
  for (int f = 0; f < 40; ++f) {
    rig.world.Frame(1.0 / 60);
    painted.push_back(rig.PaintedPrefix(next));
  }
  // The nearest mesh flashes at once; after frame f the f + 1 nearest show the new
  // colour, up to 32, then five more each frame.
  for (int f = 0; f < 32; ++f) EXPECT_EQ(painted[static_cast<size_t>(f)], f + 1) << "frame " << f;
  EXPECT_EQ(painted[32], 37);
  EXPECT_EQ(painted[33], 42);
  EXPECT_EQ(painted[34], 47);
  EXPECT_EQ(painted[35], 50);
  EXPECT_FALSE(rig.manager->busy);
}

TEST(GroundRepaint, EachMeshFlashesForOneFrame) {
  RepaintRig rig(3);
  GroundPart* part = rig.byDistance[1]->GetComponent<GroundPart>();
  const MaterialPtr target = MakeMaterial(Color{0.f, 0.f, 1.f});
  part->ChangeMat(target);
  EXPECT_EQ(rig.byDistance[1]->sharedMaterial, rig.flash);
  rig.world.Frame(1.0 / 60);
  EXPECT_EQ(rig.byDistance[1]->sharedMaterial, target);
}

TEST(GroundRepaint, ASecondRoundChangeRestartsFromTheNearestMesh) {
  RepaintRig rig(40);
  rig.manager->NextMat();
  for (int f = 0; f < 10; ++f) rig.world.Frame(1.0 / 60);
  rig.manager->NextMat();
  const MaterialPtr third = rig.manager->mats[2].materials[0];
  for (int f = 0; f < 3; ++f) rig.world.Frame(1.0 / 60);
  EXPECT_EQ(rig.PaintedPrefix(third), 3) << "three frames of the new pass, from the nearest";
  // The old pass is gone: mesh 20 keeps the first colour until the new pass gets there.
  EXPECT_EQ(rig.byDistance[20]->sharedMaterial, rig.manager->mats[0].materials[0]);
  for (int f = 0; f < 60; ++f) rig.world.Frame(1.0 / 60);
  EXPECT_EQ(rig.PaintedPrefix(third), 40);
  rig.manager->NextMat();
  EXPECT_EQ(rig.manager->matID, 0) << "wraps past the last list";
}

TEST(GroundRepaint, ALeavingMeshIsDroppedFromTheList) {
  RepaintRig rig(4);
  rig.byDistance[2]->gameObject().SetActive(false);
  EXPECT_EQ(rig.manager->groundList.size(), 3u);
  rig.byDistance[2]->gameObject().SetActive(true);
  rig.byDistance[2]->gameObject().SetActive(true);
  EXPECT_EQ(rig.manager->groundList.size(), 4u);
}

// --- spawner sets of the rounds stage -----------------------------------------------------

struct SetRig {
  explicit SetRig(int sets) {
    GameObject& go = world.CreateObject("SpawnSet");
    go.SetActive(false);
    spawnSet = &go.AddComponent<SpawnSet>();
    for (int s = 0; s < sets; ++s) {
      SpawnRateSet set;
      for (int k = 0; k < 2; ++k) {
        auto& rate = world.CreateObject("Spawner").AddComponent<SpawnRate>();
        set.spawners.emplace_back(&rate);
        all.push_back(&rate);
      }
      spawnSet->setit.push_back(set);
    }
    go.SetActive(true);
  }
  // The one set running, or -1 when none or several are.
  const SpawnRateSet* Running() const {
    const SpawnRateSet* on = nullptr;
    for (const SpawnRateSet& s : spawnSet->setit) {
      const bool a = !s.spawners[0]->paused, b = !s.spawners[1]->paused;
      EXPECT_EQ(a, b) << "a set runs as a whole";
      if (a) {
        if (on) return nullptr;
        on = &s;
      }
    }
    return on;
  }
  World world{4};
  SpawnSet* spawnSet = nullptr;
  std::vector<SpawnRate*> all;
};

TEST(SpawnSets, EachRoundRunsOneSetInAShuffledOrderThatRepeats) {
  SetRig rig(4);
  for (SpawnRate* r : rig.all) EXPECT_TRUE(r->paused) << "all paused until the first round";
  rig.spawnSet->id = 9;  // out of range: starts with the first set after the shuffle
  rig.spawnSet->StartFirstRound();
  EXPECT_EQ(rig.spawnSet->id, 0);
  std::vector<SpawnRate*> order;
  for (int round = 0; round < 8; ++round) {
    const SpawnRateSet* on = rig.Running();
    ASSERT_NE(on, nullptr) << "round " << round;
    EXPECT_EQ(on, &rig.spawnSet->setit[static_cast<size_t>(round % 4)]);
    order.push_back(on->spawners[0].get());
    rig.spawnSet->ChangeSet();
  }
  for (int i = 0; i < 4; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], order[static_cast<size_t>(i + 4)]);
  std::set<SpawnRate*> distinct(order.begin(), order.begin() + 4);
  EXPECT_EQ(distinct.size(), 4u) << "every set once per cycle";
}

TEST(SpawnSets, TheDeveloperSwitchPinsOneSet) {
  SetRig rig(3);
  rig.spawnSet->doDebug = true;
  rig.spawnSet->debugWave = 1;
  rig.spawnSet->StartFirstRound();
  for (int round = 0; round < 4; ++round) {
    EXPECT_EQ(rig.Running(), &rig.spawnSet->setit[1]);
    rig.spawnSet->ChangeSet();
  }
}

}  // namespace
}  // namespace pursuit::testing
