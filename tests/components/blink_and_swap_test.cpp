// Blinking, material flicks, flip-book textures and the showroom lamps, by their
// values at given moments.
#include <gtest/gtest.h>

#include "components/cop_lights_menu.h"
#include "components/swap_textures.h"
#include "components/tween_blink.h"
#include "components/tween_material_swap.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "tween_world.h"

namespace pursuit {
namespace {

// Tests components that switch renderers or pick pictures by time. The blink and material tests
// step a seeded tween world in 0.01 s frames and watch the renderer from outside, counting changes
// or waiting for one. The flip-book and lamp wave are checked as plain functions of time, with no
// frames run. The showroom test moves its rig between frames, since the lamps follow its position
// at each update.
class BlinkWorld : public TweenWorld {
 protected:
  BlinkWorld() : TweenWorld(5) {}
};

TEST_F(BlinkWorld, TheBlinkThresholdNeverGoesBelowItsFloor) {
  struct Case {
    float duration, treshold, expected;
  };
  // The threshold is also held down by the duration: 0.7 with a duration of 0.5 becomes 0.4. The
  // floor wins over that limit, so a duration of 0.05 still gives 0.1.
  for (const Case c : {Case{1.f, 0.1f, 0.1f}, Case{1.f, 0.02f, 0.1f}, Case{0.05f, 0.1f, 0.1f},
                       Case{0.5f, 0.7f, 0.4f}, Case{2.f, 0.3f, 0.3f}}) {
    GameObject& go = world.CreateObject("Lamp");
    auto& blink = go.AddComponent<TweenBlink>();
    blink.blink.duration = c.duration;
    blink.blink.treshold = c.treshold;
    world.Frame(0.01);
    EXPECT_FLOAT_EQ(blink.blink.treshold, c.expected) << c.duration << " " << c.treshold;
  }
}

TEST_F(BlinkWorld, ABlinkingLampIsDrawnInTheLowHalfOfItsSwingAndHiddenInTheHigh) {
  GameObject& go = world.CreateObject("Lamp");
  auto& rend = go.AddComponent<MeshRenderer>();
  auto& blink = go.AddComponent<TweenBlink>();
  blink.rendi = &rend;
  int onFrames = 0, offFrames = 0, flips = 0;
  bool last = true;
  for (int i = 0; i < 400; ++i) {  // 4 s: two full swings up and back
    world.Frame(0.01);
    const bool on = rend.enabled();
    onFrames += on;
    offFrames += !on;
    // The first frame is skipped because the starting value of last is only a guess at the lamp's
    // state.
    if (i > 0 && on != last) ++flips;
    last = on;
  }
  EXPECT_GT(onFrames, 100);
  EXPECT_GT(offFrames, 100);
  EXPECT_EQ(flips, 4) << "once off near the top and once on near the bottom of each swing";
  blink.negative = true;
  // One frame barely moves the swing, so a changed state here comes from the flag and not from the
  // time passed.
  world.Frame(0.01);
  EXPECT_NE(rend.enabled(), last) << "negative turns the blink round";
}

TEST_F(BlinkWorld, AMaterialSwapFlicksThroughItsListAndRestsOnTheFirst) {
  GameObject& go = world.CreateObject("Screen");
  auto& rend = go.AddComponent<MeshRenderer>();
  auto& swap = go.AddComponent<TweenMaterialSwap>();
  const MaterialPtr m0 = MakeMaterial(kWhite), m1 = MakeMaterial(kBlack), m2 = MakeMaterial(kWhite);
  swap.materials = {m0, m1, m2};
  rend.SetMaterial(m0);
  // The first flick comes after 2 .. 13 s.
  int frames = 0;
  // The limit of 1400 frames is 14 s, just past the longest wait, so a swap that never comes fails
  // the test and does not hang it.
  while (rend.sharedMaterial == m0 && frames < 1400) {
    world.Frame(0.01);
    ++frames;
  }
  ASSERT_EQ(rend.sharedMaterial, m1);
  // The bounds are 2 s and 13 s in frames, 200 and 1300, with one frame of slack at each end for
  // rounding.
  EXPECT_GE(frames, 199);
  EXPECT_LE(frames, 1301);
  Run(0.1);
  EXPECT_EQ(rend.sharedMaterial, m1);
  // Counted from the first flick, the second material shows at 0.22 s and the first is back by
  // 0.42 s.
  Run(0.12);
  EXPECT_EQ(rend.sharedMaterial, m2);
  Run(0.2);
  EXPECT_EQ(rend.sharedMaterial, m0);
  // Kept under the shortest wait of 2 s; a longer run could meet the next round of flicks.
  Run(1.5);
  EXPECT_EQ(rend.sharedMaterial, m0) << "rests on the first for at least 2 s";
}

TEST(SwapTextures, FrameAtGameTime) {
  World world;
  GameObject& go = world.CreateObject("Flag");
  auto& swap = go.AddComponent<SwapTextures>();
  swap.frames.resize(4);
  struct Case {
    float fps;
    double t;
    int frame;
  };
  // The frame is the whole part of time times rate, wrapped by the four frames: 6.5 gives 6, which
  // wraps to 2, and 1.3 s at 4 a second gives 5, which wraps to 1.
  for (const Case c : {Case{1.f, 6.5, 2}, Case{1.f, 0.0, 0}, Case{1.f, 3.99, 3}, Case{4.f, 1.3, 1},
                       Case{0.5f, 5.0, 2}}) {
    swap.framesPerSecond = c.fps;
    EXPECT_EQ(swap.FrameAt(c.t), c.frame) << c.fps << " " << c.t;
  }
  swap.frames.clear();
  // With no frames there is nothing to wrap by, so callers get -1 and must not use it as an index.
  EXPECT_EQ(swap.FrameAt(1.0), -1);
}

TEST(CopLightsMenu, LampWaveRisesAndFallsOutOfStep) {
  struct Case {
    float t, expected;
  };
  // The wave climbs to 4.4 and comes back over the next 4.4, so 6.6 gives 8.8 - 6.6 = 2.2.
  for (const Case c :
       {Case{0.f, 0.f}, Case{2.2f, 2.2f}, Case{4.4f, 4.4f}, Case{6.6f, 2.2f}, Case{8.8f, 0.f}}) {
    EXPECT_NEAR(CopLightsMenu::PingPong(c.t, 4.4f), c.expected, 1e-4f) << c.t;
  }
}

TEST(CopLightsMenu, LampsLightOnlyNearTheShowroomSpotAndARigWithoutLampsGoes) {
  World world;
  GameObject& rig = world.CreateObject("Lights");
  GameObject& blue = world.CreateObject("Blue", &rig);
  GameObject& red = world.CreateObject("Red", &rig);
  auto& b = blue.AddComponent<MeshRenderer>();
  auto& r = red.AddComponent<MeshRenderer>();
  auto& lights = rig.AddComponent<CopLightsMenu>();
  lights.blue = &blue;
  lights.red = &red;
  // Lit at 10 units from the spot and dark at 30, so the limit lies somewhere between the two.
  rig.transform.SetPosition(lights.targetSpot + Vec3{10.f, 0.f, 0.f});
  world.Frame(0.1);
  EXPECT_TRUE(b.enabled());
  EXPECT_TRUE(r.enabled());
  rig.transform.SetPosition(lights.targetSpot + Vec3{30.f, 0.f, 0.f});
  world.Frame(0.1);
  EXPECT_FALSE(b.enabled());
  EXPECT_FALSE(r.enabled());

  GameObject& bare = world.CreateObject("Bare");
  bare.AddComponent<CopLightsMenu>();
  world.Frame(0.1);
  // The component is looked for after a second frame, on an object that itself must remain.
  world.Frame(0.1);
  EXPECT_EQ(bare.GetComponent<CopLightsMenu>(), nullptr);
}

}  // namespace
}  // namespace pursuit
