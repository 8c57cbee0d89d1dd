// A new round of the rounds mode repaints the stage's ground and switches the
// stage's spawner set; the first round starts the first set.
#include "enemies/spawn_rate.h"
#include "engine/render/mesh_renderer.h"
#include "game/game_scene_fixture.h"
#include "world/ground_manager.h"
#include "world/ground_part.h"
#include "world/spawn_set.h"

namespace pursuit::testing {
namespace {

// Builds a stage by hand, with three ground colours and two sets of one spawner each, then lets
// the game's own rounds drive it. The lists are filled while the stage is inactive, and the ground
// piece is created only after activation. From then on the test just advances frames and reads
// which set runs and which material is shown.
class StageRounds : public GameSceneFixture {};

TEST_F(StageRounds, EachRoundRepaintsTheGroundAndRunsTheNextSpawnerSet) {
  Boot();
  LoadGame();
  GameObject& stage = world.CreateObject("Stage");
  stage.SetActive(false);
  auto& ground = stage.AddComponent<GroundManager>();
  for (int i = 0; i < 3; ++i)
    ground.mats.push_back({{MakeMaterial(Color{0.3f * i, 0.f, 0.f}), MakeMaterial(kWhite)}});
  ground.prosentti = 0.f;
  auto& sets = stage.AddComponent<SpawnSet>();
  for (int i = 0; i < 2; ++i) {
    SpawnRateSet set;
    auto& rate = world.CreateObject("Rate").AddComponent<SpawnRate>();
    rate.startPaused = true;  // as every spawner of a set waits for its round
    set.spawners.emplace_back(&rate);
    sets.setit.push_back(set);
  }
  stage.SetActive(true);
  GameObject& mesh = world.CreateObject("Ground");
  mesh.AddComponent<MeshRenderer>(nullptr, nullptr);
  mesh.AddComponent<GroundPart>();
  Frame();
  ASSERT_EQ(ground.groundList.size(), 1u);

  gm()->SetTimerReset(true);
  gm()->goalStepMinMax = {2.f, 2.f};
  gm()->CarSelectionDone();
  // Gives the index of the set whose first spawner is unpaused, or -1 while all are paused.
  auto running = [&] {
    int on = -1;
    for (size_t i = 0; i < sets.setit.size(); ++i) {
      if (!sets.setit[i].spawners[0]->paused) on = static_cast<int>(i);
    }
    return on;
  };
  EXPECT_EQ(running(), -1) << "paused until the first round starts";
  for (int i = 0; i < 6; ++i) Frame({}, 0.05);
  EXPECT_EQ(running(), sets.id) << "the first round runs the first set";
  // Kept because sets.id can change with the round; the test does not assume that the first set is
  // index 0.
  const int firstSet = sets.id;
  EXPECT_EQ(ground.matID, 0);

  while (gm()->run().level < 1) Frame({}, 0.05);
  Frame({}, 0.05);
  EXPECT_EQ(ground.matID, 1) << "the ground moved on to the next colours";
  EXPECT_EQ(gm()->run().timeMode, TimeMode::bulletTime) << "the repaint slows time";
  EXPECT_EQ(mesh.GetComponent<MeshRenderer>()->sharedMaterial, ground.mats[1].materials[0]);
  // Two sets wrap around: after 0 comes 1, after 1 comes 0.
  EXPECT_EQ(running(), (firstSet + 1) % 2);
}

}  // namespace
}  // namespace pursuit::testing
