#pragma once
// Gamepad buttons and axes in the common "Xbox" layout every mapped controller
// is presented as. Names are stored in bindings and recordings; keep them stable.
#include <cstdint>
#include <optional>
#include <string_view>

namespace pursuit {

// clang-format off
enum class PadButton : uint8_t {
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DpadUp, DpadDown, DpadLeft, DpadRight,
  kCount
};
// clang-format on
inline constexpr int kPadButtonCount = static_cast<int>(PadButton::kCount);

// Sticks read -1..1 (y down is positive, as the pads report it); triggers 0..1.
enum class PadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, kCount };
inline constexpr int kPadAxisCount = static_cast<int>(PadAxis::kCount);

// Pads the input keeps track of at once; a fifth pad is ignored until a slot frees.
inline constexpr int kMaxPads = 4;

std::string_view PadButtonName(PadButton button);
std::optional<PadButton> PadButtonFromName(std::string_view name);
std::string_view PadAxisName(PadAxis axis);
std::optional<PadAxis> PadAxisFromName(std::string_view name);

}  // namespace pursuit
