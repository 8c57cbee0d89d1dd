// A pooled effect's particles: copies made from a switched-off template get
// their room when they are made, so the first burst of each copy in the middle
// of a chase allocates nothing, and neither does any later one.
#include <gtest/gtest.h>

#include "allocation_counter.h"
#include "engine/render/particle_system.h"
#include "render_fixture.h"

namespace pursuit {
namespace {

class ParticlePoolTest : public testing::RenderFixture {
 protected:
  static void Setup(ParticleSystem& ps) {
    ps.loop = false;
    ps.duration = 0.5f;
    ps.rateOverTime = 0.f;
    ps.startLifetime = 0.3f;
    ps.maxParticles = 40;
    ps.bursts = {{0.f, 30}};
  }
  // Plays one copy from switching it on until its particles are gone.
  int PlayOnce(GameObject& go) {
    go.SetActive(true);
    Frame();
    const int shown = go.GetComponent<ParticleSystem>()->particleCount();
    for (int i = 0; i < 30; ++i) Frame();
    go.SetActive(false);
    return shown;
  }
};

TEST_F(ParticlePoolTest, EachCopysFirstBurstAndEveryLaterOneAllocateNothing) {
  // An effect already on screen once, so the frame's arrays have their room.
  GameObject& shown = world.CreateObject("shown");
  Setup(shown.AddComponent<ParticleSystem>());
  ASSERT_EQ(PlayOnce(shown), 30);

  GameObject& original = world.CreateObject("smoke");
  Setup(original.AddComponent<ParticleSystem>());
  original.SetActive(false);
  GameObject* copies[4];
  for (GameObject*& copy : copies) copy = world.Instantiate(original);
  Frame();

  testing::StartCountingAllocations();
  int bursts = 0;
  for (int round = 0; round < 3; ++round) {
    for (GameObject* copy : copies) bursts += PlayOnce(*copy) == 30;
  }
  EXPECT_EQ(testing::StopCountingAllocations(), 0u);
  EXPECT_EQ(bursts, 12) << "every copy burst its 30 particles each time";
}

}  // namespace
}  // namespace pursuit
