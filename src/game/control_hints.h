#pragma once
// The texts that tell a player which controls do what, for the device they
// used last and from the bindings in force (a remapped key shows at once):
// the steering hint at the start of a run, the powerup guide, the game-over
// prompt. `ControlHint` keeps a text in step and hides the steering hint once
// the player has steered for a moment.
#include <cstdint>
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

  // The text is written again only when the device used last or the keys of
  // its actions change (a remapped key shows at once); showing the hint again
  // costs nothing, so a powerup's guide can come up mid-chase without building
  // a string.
  void OnEnable() override { steered_ = 0.f; }
  void LateUpdate() override;
  // Writes the text now if it is not written for the current device and keys:
  // the interface calls it while it is made, before the hint is first shown.
  void Refresh();

 private:
  void Write(Text& text, const InputBindings& bindings, InputDevice device) const;
  float steered_ = 0.f;
  bool written_ = false;
  uint64_t writtenFor_ = 0;  // fingerprint of the device and keys the text shows
};

}  // namespace pursuit
