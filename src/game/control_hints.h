#pragma once
// The texts that tell a player which controls do what, for the device they
// used last and from the bindings in force (a remapped key shows at once):
// the steering hint at the start of a run, the powerup guide, the game-over
// prompt. `ControlHint` keeps a text in step and hides the steering hint once
// the player has steered for a moment.
#include <string>

#include "engine/core/component.h"
#include "engine/input/input.h"

namespace pursuit {

class Text;

std::string SteerHintText(const InputBindings& bindings, InputDevice device);
std::string UseItemHintText(const InputBindings& bindings, InputDevice device);
std::string RestartHintText(const InputBindings& bindings, InputDevice device);

class ControlHint : public Cloneable<ControlHint> {
 public:
  enum class Kind : uint8_t { Steer, UseItem, Restart };
  Kind kind = Kind::Steer;
  // Steering for this long (seconds of game time, during a run) hides the hint.
  float hideAfterSteering = 0.35f;

  // Written when shown and when the device changes: the bindings change only
  // in the options, where no hint is on screen, and a steady frame allocates nothing.
  void OnEnable() override {
    steered_ = 0.f;
    written_ = false;
  }
  void LateUpdate() override;

 private:
  void Write(Text& text, const InputBindings& bindings, InputDevice device) const;
  float steered_ = 0.f;
  bool written_ = false;
  InputDevice writtenFor_ = InputDevice::Keyboard;
};

}  // namespace pursuit
