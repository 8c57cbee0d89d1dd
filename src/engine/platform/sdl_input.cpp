/*
 * Turns SDL events into a running state that is copied out once a frame. HandleEvent updates
 * state_ and the touch tracker as events come in; EndFrame lets the tracker add its part, copies
 * the result and clears the edges, while held keys and buttons carry over. Mouse and finger
 * positions are scaled to drawable pixels first, so SetSizes has to be called whenever the sizes
 * change. Controllers live in pads_, whose index is also the index into state_.pads, and their
 * events find the slot through SDL's instance id.
 */
#include "engine/platform/sdl_input.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/sdl_keymap.h"

namespace pursuit {
namespace {

// The mouse's pointer id in the touch tracker; SDL finger ids are never negative.
constexpr int64_t kMouseSource = -1;

// The mask clears the sign bit, so no finger can collide with kMouseSource. Device 1 with finger 2
// gives 0x100000002.
int64_t FingerSource(SDL_TouchID device, SDL_FingerID finger) {
  // Finger ids are unique per touch device; fold the device in.
  return (static_cast<int64_t>(device) << 32 ^ static_cast<int64_t>(finger)) & INT64_MAX;
}

// A Sint16 reaches -32768, which would land just below -1 without the clamp.
float AxisValue(Sint16 v) { return std::clamp(static_cast<float>(v) / 32767.f, -1.f, 1.f); }

}  // namespace

SdlInput::~SdlInput() {
  for (Pad& pad : pads_) {
    if (pad.controller) SDL_GameControllerClose(pad.controller);
  }
}

void SdlInput::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
  // A size of 0 is raised to 1 to keep the divisions below defined. A window 1280 wide with a
  // drawable 2560 wide gives a scale of 2, so window x 100 becomes pixel 200.
  const int ww = std::max(1, windowWidth), wh = std::max(1, windowHeight);
  drawableWidth_ = static_cast<float>(std::max(1, drawableWidth));
  drawableHeight_ = static_cast<float>(std::max(1, drawableHeight));
  scaleX_ = drawableWidth_ / static_cast<float>(ww);
  scaleY_ = drawableHeight_ / static_cast<float>(wh);
}

Vec2 SdlInput::FromWindow(int x, int y) const {
  return {static_cast<float>(x) * scaleX_, static_cast<float>(y) * scaleY_};
}

// Finds the slot of an open pad, or -1. The controller check skips empty slots, which keep a
// default instance of -1.
int SdlInput::PadSlot(SDL_JoystickID instance) const {
  for (int i = 0; i < kMaxPads; ++i) {
    if (pads_[static_cast<size_t>(i)].controller &&
        pads_[static_cast<size_t>(i)].instance == instance) {
      return i;
    }
  }
  return -1;
}

int SdlInput::padCount() const {
  return static_cast<int>(std::count_if(pads_.begin(), pads_.end(),
                                        [](const Pad& p) { return p.controller != nullptr; }));
}

void SdlInput::OpenPad(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  // The device index can shift as pads come and go; the instance id stays with this pad while it
  // is connected.
  const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (PadSlot(instance) >= 0) return;  // already open (start-up sends "added" for every pad)
  auto free = std::find_if(pads_.begin(), pads_.end(), [](const Pad& p) { return !p.controller; });
  if (free == pads_.end()) {
    log::Dev("gamepad ignored: {} pads are in use already", kMaxPads);
    return;
  }
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    log::Platform("a gamepad could not be opened: {}", SDL_GetError());
    return;
  }
  free->controller = controller;
  free->instance = instance;
  const auto slot = static_cast<size_t>(free - pads_.begin());
  PadState& state = state_.pads[slot];
  state = PadState{};
  state.connected = true;
  state.added = true;
  const char* name = SDL_GameControllerName(controller);
  log::Dev("gamepad {} connected: {}", slot, name ? name : "(unnamed)");
}

void SdlInput::ClosePad(SDL_JoystickID instance) {
  const int slot = PadSlot(instance);
  if (slot < 0) return;
  Pad& pad = pads_[static_cast<size_t>(slot)];
  SDL_GameControllerClose(pad.controller);
  pad = Pad{};
  PadState& state = state_.pads[static_cast<size_t>(slot)];
  // Buttons held on a pad that went away come up this frame.
  const uint16_t wasHeld = state.held;
  // Kept across the reset so that a pad plugged in and pulled out within one frame reports both.
  const bool addedThisFrame = state.added;
  state = PadState{};
  state.up = wasHeld;
  state.removed = true;
  state.added = addedThisFrame;
  log::Dev("gamepad {} disconnected", slot);
}

void SdlInput::FocusChanged(bool focused) {
  if (state_.hasFocus == focused) return;
  state_.hasFocus = focused;
  state_.focusChanged = true;
  if (!focused) {
    // Keys and fingers released while the window is away never arrive: let go now.
    state_.keysUp |= state_.keysHeld;
    // Emptied only after the merge into keysUp, or the releases would be lost.
    state_.keysHeld.reset();
    touches_.CancelAll();
  }
}

void SdlInput::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat would otherwise set keysDown again while the key stays held.
      if (e.key.repeat) break;
      const Key key = KeyFromSdl(e.key.keysym.sym);
      if (key == Key::None) break;
      const auto i = static_cast<size_t>(key);
      if (e.type == SDL_KEYDOWN) {
        state_.keysHeld[i] = true;
        state_.keysDown[i] = true;
      } else {
        // keysDown is left alone, so a key tapped within one frame reports both its press and its
        // release.
        state_.keysHeld[i] = false;
        state_.keysUp[i] = true;
      }
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touch screens also send mouse events; the fingers are handled as fingers.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        touches_.Down(kMouseSource, true, FromWindow(e.button.x, e.button.y));
      } else {
        touches_.Up(kMouseSource, FromWindow(e.button.x, e.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      // With the left button up the motion is only a hover; a later one overwrites it, and it
      // stays until TakeHover collects it.
      if (!(e.motion.state & SDL_BUTTON_LMASK)) {
        hover_ = FromWindow(e.motion.x, e.motion.y);
        break;
      }
      touches_.Move(kMouseSource, FromWindow(e.motion.x, e.motion.y));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const int64_t source = FingerSource(e.tfinger.touchId, e.tfinger.fingerId);
      // Finger positions are fractions of the window, so they scale by the full drawable size and
      // not by scaleX_ and scaleY_.
      const Vec2 p{std::clamp(e.tfinger.x, 0.f, 1.f) * drawableWidth_,
                   std::clamp(e.tfinger.y, 0.f, 1.f) * drawableHeight_};
      if (e.type == SDL_FINGERDOWN) touches_.Down(source, false, p);
      if (e.type == SDL_FINGERMOTION) touches_.Move(source, p);
      if (e.type == SDL_FINGERUP) touches_.Up(source, p);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // Here `which` is a device index, whereas the removed event below carries an instance id.
      OpenPad(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      ClosePad(e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const int slot = PadSlot(e.cbutton.which);
      const PadButton b = PadButtonFromSdl(e.cbutton.button);
      // Ends events from pads that were given no slot and from buttons the game has no entry for,
      // before either value is used as an index or a shift.
      if (slot < 0 || b == PadButton::kCount) break;
      PadState& pad = state_.pads[static_cast<size_t>(slot)];
      const auto bit = static_cast<uint16_t>(1u << static_cast<int>(b));
      if (e.type == SDL_CONTROLLERBUTTONDOWN) {
        pad.held |= bit;
        pad.down |= bit;
      } else {
        pad.held &= static_cast<uint16_t>(~bit);
        pad.up |= bit;
      }
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const int slot = PadSlot(e.caxis.which);
      const PadAxis a = PadAxisFromSdl(e.caxis.axis);
      if (slot < 0 || a == PadAxis::kCount) break;
      state_.pads[static_cast<size_t>(slot)].axes[static_cast<size_t>(a)] =
          AxisValue(e.caxis.value);
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) FocusChanged(false);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) FocusChanged(true);
      break;
    default:
      break;
  }
}

void SdlInput::EndFrame(double deltaTime, InputSnapshot& out) {
  state_.deltaTime = deltaTime;
  touches_.EndFrame(state_);
  // Copied before the edges are cleared; the other order would lose the frame's presses and
  // releases.
  out = state_;
  state_.ClearEdges();
}

}  // namespace pursuit
