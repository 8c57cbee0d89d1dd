// SDL events to the frame's snapshot: keys, the mouse as touch 0, fingers, focus.
#include "engine/platform/sdl_input.h"

#include <gtest/gtest.h>

namespace pursuit {
namespace {

// Only the keycode names the key here; the physical scancode is not filled in. A lookup by
// scancode could not tell these events apart, so the key tests depend on lookup by keycode.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode code, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// Positions are in window points, as SDL reports them, not in drawable pixels. The id in which
// tells a real mouse from one that SDL makes up out of touches.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 on each axis. The touch device is
// the same for every finger, so fingerId alone tells two fingers apart.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event WindowFocus(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// Held is a state that lasts across frames, while Down and Up below are edges that belong to one
// frame. All three index their array by the enum's value.
bool Held(const InputSnapshot& s, Key k) { return s.keysHeld[static_cast<size_t>(k)]; }
bool Down(const InputSnapshot& s, Key k) { return s.keysDown[static_cast<size_t>(k)]; }
bool Up(const InputSnapshot& s, Key k) { return s.keysUp[static_cast<size_t>(k)]; }

TEST(SdlInputTest, KeysByWhatTheyTypeWithoutRepeats) {
  SdlInput in;
  InputSnapshot s;
  in.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_a));
  in.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_SPACE));
  in.EndFrame(0.016, s);
  EXPECT_TRUE(Held(s, Key::A) && Down(s, Key::A));
  EXPECT_TRUE(Held(s, Key::Space));
  EXPECT_DOUBLE_EQ(s.deltaTime, 0.016);

  in.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_a, true));  // auto-repeat: no new press
  in.EndFrame(0.016, s);
  EXPECT_TRUE(Held(s, Key::A));
  // The press edge from the first frame is gone although A is still held, so a repeat must not
  // raise it again.
  EXPECT_FALSE(Down(s, Key::A));

  in.HandleEvent(KeyEvent(SDL_KEYUP, SDLK_a));
  in.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_KP_1));
  in.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_F12));
  in.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK));
  in.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_CAPSLOCK));  // not a game key: ignored
  in.EndFrame(0.016, s);
  EXPECT_FALSE(Held(s, Key::A));
  EXPECT_TRUE(Up(s, Key::A));
  EXPECT_TRUE(Down(s, Key::Keypad1));
  EXPECT_TRUE(Down(s, Key::F12));
  EXPECT_TRUE(Down(s, Key::AcBack));
  // An unmapped key must not land in the None slot either, or a binding left at None would read as
  // pressed.
  EXPECT_FALSE(Held(s, Key::None));

  // Tapped between two frames: both edges, not held.
  in.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_RETURN));
  in.HandleEvent(KeyEvent(SDL_KEYUP, SDLK_RETURN));
  in.EndFrame(0.016, s);
  // Both edges survive although the key ends the frame released, so a tap shorter than a frame is
  // not lost to code that looks for presses.
  EXPECT_TRUE(Down(s, Key::Enter) && Up(s, Key::Enter));
  EXPECT_FALSE(Held(s, Key::Enter));
}

TEST(SdlInputTest, MouseIsTouchZeroInDrawablePixels) {
  SdlInput in;
  in.SetSizes(640, 360, 1280, 720);  // a high-density display: 2 pixels a point
  InputSnapshot s;
  in.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50));
  in.EndFrame(0.016, s);
  ASSERT_EQ(s.touchCount, 1);
  EXPECT_EQ(s.touches[0].id, 0);
  EXPECT_EQ(s.touches[0].phase, TouchPhase::Began);
  // Points are scaled by drawable over window size: 100 * 1280 / 640 = 200 and 50 * 720 / 360 =
  // 100.
  EXPECT_EQ(s.touches[0].position, Vec2(200, 100));

  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  // SDL reports the buttons held during a motion in this mask, which marks the move as a drag and
  // not a hover.
  move.motion.state = SDL_BUTTON_LMASK;
  move.motion.x = 110;
  move.motion.y = 50;
  in.HandleEvent(move);
  in.EndFrame(0.016, s);
  EXPECT_EQ(s.touches[0].phase, TouchPhase::Moved);
  // The delta is in drawable pixels too: (110 - 100) * 2 = 20.
  EXPECT_EQ(s.touches[0].deltaPosition, Vec2(20, 0));

  in.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 110, 50));
  in.EndFrame(0.016, s);
  EXPECT_EQ(s.touches[0].phase, TouchPhase::Ended);
  // An ended touch is reported for one frame so that its release can be seen; the next EndFrame
  // drops it.
  in.EndFrame(0.016, s);
  EXPECT_EQ(s.touchCount, 0);

  // Mouse events that a touch screen made up are not a second pointer.
  in.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID));
  in.EndFrame(0.016, s);
  EXPECT_EQ(s.touchCount, 0);
}

TEST(SdlInputTest, FingersGetTheirOwnIdsAndScreenPositions) {
  SdlInput in;
  in.SetSizes(720, 1280, 720, 1280);
  InputSnapshot s;
  in.HandleEvent(Finger(SDL_FINGERDOWN, 40, 0.25f, 0.5f));
  in.HandleEvent(Finger(SDL_FINGERDOWN, 41, 0.75f, 0.5f));
  in.EndFrame(0.016, s);
  ASSERT_EQ(s.touchCount, 2);
  // SDL's ids 40 and 41 are replaced by small ones counted from 1, because 0 belongs to the mouse.
  EXPECT_EQ(s.touches[0].id, 1);
  EXPECT_EQ(s.touches[1].id, 2);
  // Fractions times the drawable size: 0.25 * 720 = 180 and 0.5 * 1280 = 640.
  EXPECT_EQ(s.touches[0].position, Vec2(180, 640));
  EXPECT_EQ(s.touches[1].position, Vec2(540, 640));
  in.HandleEvent(Finger(SDL_FINGERMOTION, 41, 2.f, -1.f));  // off the window: kept on its edge
  in.HandleEvent(Finger(SDL_FINGERUP, 40, 0.25f, 0.5f));
  in.EndFrame(0.016, s);
  // The lifted finger keeps its slot for this last frame, so the other finger is still at index 1.
  EXPECT_EQ(s.touches[0].phase, TouchPhase::Ended);
  EXPECT_EQ(s.touches[1].phase, TouchPhase::Moved);
  // Each axis is clamped to 0..1 before scaling: 2 becomes 1, giving 720, and -1 becomes 0.
  EXPECT_EQ(s.touches[1].position, Vec2(720, 0));
}

TEST(SdlInputTest, LosingFocusLetsGoOfEverything) {
  SdlInput in;
  InputSnapshot s;
  in.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_d));
  in.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
  in.EndFrame(0.016, s);
  // Focus is assumed from the start, without an event and without counting as a change.
  EXPECT_TRUE(s.hasFocus);
  EXPECT_FALSE(s.focusChanged);

  in.HandleEvent(WindowFocus(SDL_WINDOWEVENT_FOCUS_LOST));
  in.EndFrame(0.016, s);
  EXPECT_FALSE(s.hasFocus);
  EXPECT_TRUE(s.focusChanged);
  EXPECT_FALSE(Held(s, Key::D)) << "the key-up would never arrive";
  // Losing focus also raises the release edge, so code that waits for a key-up still gets one. The
  // finger ends in the same way.
  EXPECT_TRUE(Up(s, Key::D));
  ASSERT_EQ(s.touchCount, 1);
  EXPECT_EQ(s.touches[0].phase, TouchPhase::Ended);

  in.EndFrame(0.016, s);
  EXPECT_FALSE(s.focusChanged) << "the change is one frame's news";
  in.HandleEvent(WindowFocus(SDL_WINDOWEVENT_FOCUS_GAINED));
  in.EndFrame(0.016, s);
  EXPECT_TRUE(s.hasFocus && s.focusChanged);
}

TEST(SdlInputTest, PadEventsForUnknownPadsAreIgnored) {
  SdlInput in;
  SDL_Event e{};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  // No device-added event came for pad 77, so neither its button nor its removal may create a pad
  // or set a flag.
  e.cbutton.which = 77;
  e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  in.HandleEvent(e);
  e.type = SDL_CONTROLLERDEVICEREMOVED;
  // The event is a union, so the id is written again through the member that matches the new type.
  e.cdevice.which = 77;
  in.HandleEvent(e);
  InputSnapshot s;
  in.EndFrame(0.016, s);
  for (const PadState& pad : s.pads) EXPECT_FALSE(pad.connected || pad.held || pad.removed);
  EXPECT_EQ(in.padCount(), 0);
}

}  // namespace
}  // namespace pursuit
