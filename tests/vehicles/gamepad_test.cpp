// The three answers of the steering input from touches, keys and the pad axis.
#include "vehicle_fixture.h"

namespace pursuit {
namespace {

class GamepadTest : public testing::VehicleFixture {
 protected:
  void SetUp() override { Boot(); }
};

// What is held, the pad's x axis and the three expected answers. The third list in the hold goes
// unused here, because the test gives every touch the same phase.
struct InputCase {
  const char* what;
  testing::Hold hold;
  float padX;
  bool left, right, handbrake;
};

// Left and right are answered separately, so the A key with a finger on the right gives both. The
// handbrake needs exactly two fingers or its key, and with several fingers the first one decides
// the side.
TEST_F(GamepadTest, TouchesKeysAndThePad) {
  const InputCase cases[] = {
      {"nothing", {}, 0.f, false, false, false},
      {"finger on the left half", {{}, {{100.f, 300.f}}, {true}}, 0.f, true, false, false},
      {"finger on the right half", {{}, {{900.f, 300.f}}, {true}}, 0.f, false, true, false},
      {"finger exactly on the middle", {{}, {{640.f, 300.f}}, {true}}, 0.f, false, false, false},
      {"two fingers: first one's side and the handbrake",
       {{}, {{900.f, 300.f}, {100.f, 300.f}}, {false, false}},
       0.f,
       false,
       true,
       true},
      {"three fingers are no handbrake",
       {{}, {{100.f, 300.f}, {900.f, 300.f}, {700.f, 300.f}}, {}},
       0.f,
       true,
       false,
       false},
      {"A key", {{Key::A}, {}, {}}, 0.f, true, false, false},
      {"D key", {{Key::D}, {}, {}}, 0.f, false, true, false},
      {"A key and a finger on the right", {{Key::A}, {{900.f, 10.f}}, {}}, 0.f, true, true, false},
      {"handbrake key", {{Key::Space}, {}, {}}, 0.f, false, false, true},
      {"pad inside the dead zone", {}, 0.3f, false, false, false},
      {"pad right", {}, 0.8f, false, true, false},
      {"pad left", {}, -0.8f, true, false, false},
  };
  const GamepadManager& pad = *GamepadManager::Instance();
  for (const InputCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new snapshot for each case, so no key, touch or axis value carries over from the one
    // before.
    InputSnapshot snap;
    snap.deltaTime = kDt;
    for (Key k : c.hold.keys) snap.keysHeld.set(static_cast<size_t>(k));
    snap.touchCount = static_cast<int>(c.hold.touches.size());
    for (size_t i = 0; i < c.hold.touches.size(); ++i) {
      snap.touches[i].id = static_cast<int>(i) + 1;
      snap.touches[i].position = c.hold.touches[i];
      snap.touches[i].phase = TouchPhase::Stationary;
    }
    // The pad is connected even in the cases that leave its axis at 0, so a resting stick must not
    // disturb touches and keys.
    snap.pads[0].connected = true;
    snap.pads[0].axes[static_cast<size_t>(PadAxis::LeftX)] = c.padX;
    // Hands the snapshot straight to the input; no game frame runs between it and the answers.
    Input::current()->BeginFrame(snap);
    EXPECT_EQ(pad.IngameLeft(), c.left);
    EXPECT_EQ(pad.IngameRight(), c.right);
    EXPECT_EQ(pad.Handbrake(), c.handbrake);
  }
}

// Half of 721 is 360.5, but the middle is cut to 360. A touch at exactly 360 is on neither side,
// and one at 360.5 already counts as right.
TEST_F(GamepadTest, TheMiddleFollowsTheScreenWidthInWholePixels) {
  screen->SetSize(721, 1280);  // the middle column is 360
  const GamepadManager& pad = *GamepadManager::Instance();
  for (auto [x, left, right] : {std::tuple{359.9f, true, false}, std::tuple{360.f, false, false},
                                std::tuple{360.5f, false, true}}) {
    InputSnapshot snap;
    snap.touchCount = 1;
    snap.touches[0].position = {x, 100.f};
    Input::current()->BeginFrame(snap);
    EXPECT_EQ(pad.ScreenLeft(), left) << x;
    EXPECT_EQ(pad.ScreenRight(), right) << x;
  }
}

}  // namespace
}  // namespace pursuit
