#pragma once
// Builds the frame's InputSnapshot from SDL's events: keys, the mouse as touch
// 0, touch-screen fingers, and game controllers through SDL's GameController
// API, plugged in and out while the game runs (up to kMaxPads at once).
#include <SDL.h>

#include <array>
#include <optional>

#include "engine/input/input_snapshot.h"
#include "engine/input/touch_tracker.h"

namespace pursuit {

class SdlInput {
 public:
  SdlInput() = default;
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;
  ~SdlInput();

  // Sizes used to turn window coordinates and finger positions (0..1) into
  // drawable pixels, the unit of Screen and of every touch.
  void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

  // Every event of the frame; events that are not input are ignored.
  void HandleEvent(const SDL_Event& event);
  // The frame's snapshot, then the next frame starts.
  void EndFrame(double deltaTime, InputSnapshot& out);

  int padCount() const;
  // Where the mouse went this frame with no button held, once (hover highlight;
  // not part of the snapshot, since hovering changes nothing in the game).
  std::optional<Vec2> TakeHover() {
    std::optional<Vec2> h = hover_;
    hover_.reset();
    return h;
  }

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID instance = -1;
  };
  void OpenPad(int deviceIndex);
  void ClosePad(SDL_JoystickID instance);
  int PadSlot(SDL_JoystickID instance) const;
  void FocusChanged(bool focused);
  Vec2 FromWindow(int x, int y) const;

  InputSnapshot state_;
  std::optional<Vec2> hover_;
  TouchTracker touches_;
  std::array<Pad, kMaxPads> pads_{};
  float scaleX_ = 1.f, scaleY_ = 1.f;
  float drawableWidth_ = 1.f, drawableHeight_ = 1.f;
};

}  // namespace pursuit
