/*
 * Maps pad buttons and axes to their stored names and back, each through a table indexed by the
 * enumeration value. The two name-to-value functions share one linear search.
 */
#include "engine/input/pad.h"

#include <array>

namespace pursuit {
namespace {

// clang-format off
constexpr std::array<std::string_view, kPadButtonCount> kButtonNames = {
    "A", "B", "X", "Y", "Back", "Guide", "Start", "LeftStick", "RightStick", "LeftShoulder",
    "RightShoulder", "DpadUp", "DpadDown", "DpadLeft", "DpadRight",
};
// clang-format on
static_assert(kButtonNames.back() == "DpadRight", "pad button names out of step");

constexpr std::array<std::string_view, kPadAxisCount> kAxisNames = {
    "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger",
};
// Catches a missing name, which would leave the last element empty; the order of the earlier names
// has to be kept by hand.
static_assert(kAxisNames.back() == "RightTrigger", "pad axis names out of step");

// Compares whole names, case included. It starts at 0 because neither enumeration has a None
// entry.
template <typename E, size_t N>
std::optional<E> Lookup(const std::array<std::string_view, N>& names, std::string_view name) {
  for (size_t i = 0; i < N; ++i) {
    if (names[i] == name) return static_cast<E>(i);
  }
  return std::nullopt;
}

}  // namespace

// PadButton::kCount or anything above it gives an empty view.
std::string_view PadButtonName(PadButton b) {
  const auto i = static_cast<size_t>(b);
  return i < kButtonNames.size() ? kButtonNames[i] : std::string_view{};
}
std::optional<PadButton> PadButtonFromName(std::string_view name) {
  return Lookup<PadButton>(kButtonNames, name);
}
std::string_view PadAxisName(PadAxis a) {
  const auto i = static_cast<size_t>(a);
  return i < kAxisNames.size() ? kAxisNames[i] : std::string_view{};
}
std::optional<PadAxis> PadAxisFromName(std::string_view name) {
  return Lookup<PadAxis>(kAxisNames, name);
}

}  // namespace pursuit
