#pragma once
// Turns touches, keys and the gamepad into the three answers the driving asks:
// steer left, steer right, handbrake held. A finger on the left or right half of
// the screen steers that way, two fingers hold the handbrake; the keyboard and
// the pad come in through the named "Horizontal" axis and "Handbrake" button.
// The player's car, the mirroring pursuers, the clones and the decoy all ask here.
#include "engine/core/component.h"

namespace pursuit {

class GamepadManager : public Cloneable<GamepadManager> {
 public:
  static GamepadManager* Instance();

  // Dead zone of the "Horizontal" axis.
  float treshold = 0.25f;

  // The first touch is left / right of the screen's middle column.
  bool ScreenLeft() const;
  bool ScreenRight() const;
  bool IngameLeft() const;
  bool IngameRight() const;
  bool Handbrake() const;

  void Awake() override;

 private:
  // -1 left half, +1 right half, 0 no touch or exactly on the middle.
  static int TouchSide();
};

}  // namespace pursuit
