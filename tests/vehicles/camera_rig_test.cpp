// The camera rig: first placement, the lock until the run, easing after the car,
// the zoom per orientation, and the shake.
#include "support/run_state_access.h"
#include "vehicle_fixture.h"

namespace pursuit {
namespace {

class CameraRigTest : public testing::VehicleFixture {
 protected:
  // Fetched from the game manager at each call, so Boot() or StartRun() has to come first.
  Follower& rig() { return *gm()->cameraRig.get(); }
  Vec3 rigPos() { return rig().transform().position(); }
};

TEST_F(CameraRigTest, ARigWithATargetJumpsAboveItOneFrameLaterAndWaitsForTheRun) {
  Boot();
  MakeCars(1);
  ASSERT_TRUE(world.LoadSceneNow("game"));
  // Far from the car, so that the later match can only come from the jump and not from where the
  // rig happened to stand.
  rig().transform().SetPosition({50.f, 50.f, 50.f});
  rig().SetTarget(car());
  Frame();  // becomes active: waits
  const Vec3 carPos = car()->transform.position();
  Frame();
  EXPECT_NEAR(glm::distance(rigPos(), carPos + Vec3(0, 2.6f, 0)), 0.f, 1e-3f);
  // Moves the car about 42 units away before the run has started. The rig must still stand over
  // the old place after 20 frames, which is why carPos is not read again.
  car()->transform.SetPosition({30.f, 0.f, 30.f});
  Frames(20);
  EXPECT_NEAR(glm::distance(rigPos(), carPos + Vec3(0, 2.6f, 0)), 0.f, 1e-3f)
      << "locked until the run starts";
}

// Easing closes a share of the gap in proportion to the gap, so the lag stops growing once that
// share equals the car's speed: 22.6 / 3.5 is about 6.5 units. The first check, after 1.2 s, only
// brackets it; the second waits four seconds more.
TEST_F(CameraRigTest, AfterTheStartItEasesAfterTheCar) {
  StartRun();
  Frames(60);
  const Vec3 aim = car()->transform.position() + Vec3(0, 1, 0);
  const float lag = glm::distance(rigPos(), aim);
  EXPECT_GT(lag, 1.f) << "a soft lag behind a car at 22.6 units/s";
  EXPECT_LT(lag, 10.f);
  // The lag settles where easing keeps up: speed / smoothSpeed.
  Frames(200);
  const Vec3 aim2 = car()->transform.position() + Vec3(0, 1, 0);
  EXPECT_NEAR(glm::distance(rigPos(), aim2), 22.6f / 3.5f, 1.5f);
  // Without smoothing the rig must sit on its aim point after a single frame. That point is 1
  // above the car, not the 2.6 of the first placement.
  rig().smooth = false;
  Frame();
  EXPECT_NEAR(glm::distance(rigPos(), car()->transform.position() + Vec3(0, 1, 0)), 0.f, 1e-3f);
}

TEST_F(CameraRigTest, AMissingTargetFallsBackToThePlayerTag) {
  StartRun();
  rig().target = nullptr;
  Frames(2);
  EXPECT_EQ(rig().target.get(), car());
}

struct ZoomCase {
  const char* what;
  int width, height;
  float ortho, fov;
};

// Portrait widens both values by 1.778: the orthographic size from 22 to about 39.1 and the field
// of view from 23.625 to about 42.
TEST_F(CameraRigTest, TheZoomFollowsTheOrientation) {
  const ZoomCase cases[] = {
      {"landscape 1280x720", 1280, 720, 22.f, 23.625f},
      {"portrait 720x1280", 720, 1280, 22.f * 1.778f, 23.625f * 1.778f},
  };
  StartRun();
  for (const ZoomCase& c : cases) {
    SCOPED_TRACE(c.what);
    screen->SetSize(c.width, c.height);
    // The zoom gets 2.4 s to settle after the turn, and the tolerances leave room for what easing
    // has not yet closed.
    Frames(120);
    const Camera& cam = *gm()->mainCam.get();
    EXPECT_NEAR(cam.orthographicSize, c.ortho, 0.2f);
    EXPECT_NEAR(cam.fieldOfView, c.fov, 0.3f);
  }
}

// One way to start a shake, with the amplitude it must set and the time it must last. The starters
// are lambdas without captures, so they convert to plain function pointers.
struct ShakeCase {
  const char* what;
  void (*start)(Shake&);
  float amplitude;
  float realSeconds;  // how long it runs
};

// A shake asked to last 0.3 s is over after 0.15 s. With a whole-number power, 25 adds 2 to the
// template's 0.2 and 9 adds nothing, while an amplitude of 50 is held at 10.
TEST_F(CameraRigTest, ShakesRunForHalfTheirDurationInRealTime) {
  const ShakeCase cases[] = {
      {"a hit (0.74, 0.3)", [](Shake& s) { s.ShakeMe(0.74f, 0.3f); }, 0.74f, 0.15f},
      {"a powerup (0.8, 0.5)", [](Shake& s) { s.ShakeMe(0.8f, 0.5f); }, 0.8f, 0.25f},
      {"template", [](Shake& s) { s.ShakeMe(); }, 0.2f, 0.2f},
      {"power 25 adds two", [](Shake& s) { s.ShakeMe(25); }, 2.2f, 0.2f},
      {"power 9 adds nothing", [](Shake& s) { s.ShakeMe(9); }, 0.2f, 0.2f},
      {"capped", [](Shake& s) { s.ShakeMe(50.f, 0.3f); }, 10.f, 0.15f},
  };
  StartRun();
  Shake& shake = *gm()->cameraShake.get();
  const Vec3 rest = shake.originalPos;
  for (const ShakeCase& c : cases) {
    SCOPED_TRACE(c.what);
    c.start(shake);
    EXPECT_FLOAT_EQ(shake.amplitude, c.amplitude);
    int frames = 0;
    // The frame limit ends the loop if a shake never runs out; the time check below then fails
    // instead of the test hanging.
    while (shake.duration > 0.f && frames < 1000) {
      Frame();
      ++frames;
      if (shake.duration > 0.f) {
        EXPECT_LE(glm::distance(shake.transform().localPosition(), rest), c.amplitude + 1e-4f);
      }
    }
    EXPECT_NEAR(frames * kDt, c.realSeconds, kDt + 1e-6);
    // One more frame after the end, then the camera must be exactly back at rest, so shakes cannot
    // add up to a drift.
    Frame();
    EXPECT_EQ(shake.transform().localPosition(), rest);
  }
}

TEST_F(CameraRigTest, AShakeStopsAtOnceWhenTheRunEnds) {
  StartRun();
  Shake& shake = *gm()->cameraShake.get();
  // Asked for 5 s, so it is still far from its own end when the run stops three frames later.
  shake.ShakeMe(0.8f, 5.f);
  Frames(3);
  EXPECT_NE(shake.transform().localPosition(), shake.originalPos);
  EditRun(*gm()).gameOver = true;
  Frame();
  EXPECT_EQ(shake.duration, 0.f);
  EXPECT_EQ(shake.transform().localPosition(), shake.originalPos);
}

// Counts frames at half time scale. A shake that followed game time would need about 0.3 s of them
// instead of 0.15 s.
TEST_F(CameraRigTest, SlowMotionDoesNotShortenAShake) {
  StartRun();
  Shake& shake = *gm()->cameraShake.get();
  world.time().SetTimeScale(0.5f);
  shake.ShakeMe(0.74f, 0.3f);
  int frames = 0;
  while (shake.duration > 0.f && frames < 100) {
    Frame();
    ++frames;
  }
  EXPECT_NEAR(frames * kDt, 0.15, kDt + 1e-6);
}

}  // namespace
}  // namespace pursuit
