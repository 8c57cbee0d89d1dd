// Timed states and jumps over time: each state is an end time compared with
// game time; a jump rises, lands at height 0 and waits out its rate after the
// landing squash.
#include <gtest/gtest.h>

#include "enemies/enemy_fixture.h"
#include "world/collision_layers.h"

namespace pursuit::testing {
namespace {

class CopStatesTest : public EnemyFixture {
 protected:
  void SetUp() override {
    StartRun();
    // Sixty frames take the clock past the first second of game time, and the car is then put far
    // off so that checks for a near player stay quiet.
    Frames(60);
    PlaceCar({500, 0, 500});
  }
  // The setup works on the template, so its values are in place before the copy is spawned.
  CopAI& Pursuer(const std::function<void(CopAI&)>& setup = {}) {
    GameObject& p = Spawn(PursuerTemplate(setup), {0, 0, 0});
    return *p.GetComponent<CopAI>();
  }
};

// A state set now: on for `lasts` seconds, then off.
struct StateCase {
  const char* name;
  std::function<void(CopAI&)> start;
  std::function<bool(const CopAI&)> on;
  // A function rather than a number, because the slippery time is read from the pursuer itself.
  std::function<float(const CopAI&)> lasts;
};

// GoogleTest finds this by its name and signature and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

class CopStateTimeTest : public CopStatesTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(CopStateTimeTest, RunsForItsTimeThenEnds) {
  const StateCase& c = GetParam();
  CopAI& ai = Pursuer();
  EXPECT_FALSE(c.on(ai));
  c.start(ai);
  const float lasts = c.lasts(ai);
  const float began = Now();
  EXPECT_TRUE(c.on(ai));
  // Checking stops 0.03 s early, since the end can fall between two frames. For a state of 1 s it
  // must hold until 0.97 s, and the three frames after the loop carry the clock past 1 s.
  while (Now() < began + lasts - 0.03f) {
    Frame();
    ASSERT_TRUE(c.on(ai)) << "ended early at " << Now() - began;
  }
  Frames(3);
  EXPECT_FALSE(c.on(ai));
}

INSTANTIATE_TEST_SUITE_P(
    States, CopStateTimeTest,
    ::testing::Values(
        StateCase{"Slippery", [](CopAI& a) { a.Sladitus(); },
                  [](const CopAI& a) { return a.isSlippery(); },
                  [](const CopAI& a) { return a.sladitusDuration; }},
        StateCase{"Sticky", [](CopAI& a) { a.Hidaste(); },
                  [](const CopAI& a) { return a.isSticky(); }, [](const CopAI&) { return 1.f; }},
        StateCase{"Scared", [](CopAI& a) { a.Scare(); },
                  [](const CopAI& a) { return a.IsScared(); }, [](const CopAI&) { return 0.8f; }},
        StateCase{"Dizzy", [](CopAI& a) { a.MakeDizzy(2.5f); },
                  [](const CopAI& a) { return a.isDizzy(); }, [](const CopAI&) { return 2.5f; }},
        StateCase{"ExternalGrip", [](CopAI& a) { a.ExternalModifier(0.3f, 0.5f); },
                  [](const CopAI& a) { return a.externalEffect; },
                  [](const CopAI&) { return 0.5f; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CopStatesTest, ALaterDizzinessOnlyExtends) {
  CopAI& ai = Pursuer();
  ai.MakeDizzy(2.5f);
  const float end = ai.dizzynessEndsAt;
  // No frame has passed, so this would end 1.75 s before the first dizziness; the later of the two
  // end times is kept.
  ai.MakeDizzy(0.75f);  // the dazing trigger during the poison: no shorter
  EXPECT_FLOAT_EQ(ai.dizzynessEndsAt, end);
  // After one second a further 2.5 s ends about 3.5 s from the start, later than the stored end,
  // so this time it moves.
  Frames(50);
  ai.MakeDizzy(2.5f);
  EXPECT_GT(ai.dizzynessEndsAt, end);
}

TEST_F(CopStatesTest, ExternalGripEndsBackAtFullGrip) {
  CopAI& ai = Pursuer();
  ai.ExternalModifier(0.3f, 0.5f);
  EXPECT_FLOAT_EQ(ai.friction, 0.3f);  // the value itself, not a factor
  Frames(30);
  EXPECT_FALSE(ai.externalEffect);
  EXPECT_NEAR(ai.friction, ai.initFriction, 1e-3f);
}

TEST_F(CopStatesTest, StickyPursuerLosesItsSpeed) {
  CopAI& ai = Pursuer();
  Frames(50);
  const float before = ai.speed;
  ai.Hidaste();
  // 45 frames are 0.9 s, still inside the one second of stickiness, so the speed is read before
  // any recovery.
  Frames(45);
  EXPECT_LT(ai.speed, before * 0.2f);
}

TEST_F(CopStatesTest, ContinuousJumperRisesLandsAndWaitsItsRate) {
  CopAI& ai = Pursuer([](CopAI& a) {
    a.jumper = true;
    a.jumpCondition = JumpCondition::continuous;
    a.jumpRate = 0.4f;
  });
  GameObject& go = ai.gameObject();
  float top = 0.f;
  bool sawAirLayer = false;
  float landedAt = -1.f, nextStart = -1.f;
  bool wasBusy = false;
  // Follows the busy flag from frame to frame: a change to off is a landing, a change to on after
  // a landing is the next start. The limit of 200 frames makes a jumper that never jumps again
  // fail at the asserts below instead of looping forever.
  for (int i = 0; i < 200 && nextStart < 0.f; ++i) {
    Frame();
    if (ai.jumpingBusy) {
      top = std::max(top, go.transform.position().y);
      sawAirLayer = sawAirLayer || go.layer() == kAirLayer;
      // The first jump is passed over because no landing has been noted yet.
      if (!wasBusy && landedAt >= 0.f) nextStart = Now();
    } else if (wasBusy) {
      landedAt = Now();  // squash done
      EXPECT_EQ(go.layer(), kPursuerLayer);
      EXPECT_NEAR(go.transform.position().y, 0.f, 0.05f);
      EXPECT_EQ(go.transform.localScale(), kVecOne);
    }
    wasBusy = ai.jumpingBusy;
  }
  EXPECT_TRUE(sawAirLayer);
  // The height is sampled once a frame and can miss the peak, hence the tenth of leeway.
  EXPECT_GT(top, ai.jumpHeight * 0.9f);
  EXPECT_LE(top, ai.jumpHeight + 1e-3f);
  ASSERT_GE(landedAt, 0.f);
  ASSERT_GE(nextStart, 0.f);
  // Landing and start are seen at frame ends only, so the measured wait may be short by one frame
  // of 0.02 s; the rest is for rounding.
  EXPECT_GE(nextStart - landedAt, ai.jumpRate - 0.021f);
}

TEST_F(CopStatesTest, PlayerNearJumperJumpsOnlyWithThePlayerClose) {
  // The jump condition is left at its default, which is the one that waits for the player.
  CopAI& ai = Pursuer([](CopAI& a) { a.jumper = true; });
  Frames(30);
  EXPECT_FALSE(ai.jumpingBusy);
  PlaceCar(ai.transform().position() + Vec3(10, 0, 0));
  Frame();
  EXPECT_TRUE(ai.jumpingBusy);
}

TEST_F(CopStatesTest, LeavingMidJumpComesBackOnTheGround) {
  CopAI& ai = Pursuer();
  Frames(5);
  ai.CallJump();
  Frames(8);
  ASSERT_TRUE(ai.jumpingBusy);
  ai.gameObject().SetActive(false);
  // Checked with no frame in between: switching off must itself put the layer back, as no further
  // update will run the jump to its end.
  EXPECT_EQ(ai.gameObject().layer(), kPursuerLayer);
  ai.gameObject().SetActive(true);
  EXPECT_FALSE(ai.jumpingBusy);
  // Time for the broken-off jump to show itself if it were to resume.
  Frames(40);
  EXPECT_FALSE(ai.jumpingBusy);
}

}  // namespace
}  // namespace pursuit::testing
