#pragma once
// The fixed name tables every part of the game indexes: stages, the stars each
// stage needs, and the 63 cars with the challenge that unlocks each.
#include <array>
#include <optional>
#include <string_view>

namespace pursuit {

struct CatalogueCar {
  int index;
  std::string_view name;
  std::string_view challenge;
  // The locked description is rewritten at every start.
  bool refreshed;
  // Replaces "LOCKED\n\n" + challenge when set.
  std::string_view lockedText;
};

struct ZQData {
  static constexpr int kStageCount = 8;
  static constexpr int kCarCount = 63;
  static constexpr int kRoundsStage = 7;

  static const std::array<std::string_view, kStageCount> mapNames;
  static const std::array<int, kStageCount> mapLocks;
  // Suffix of each stage's stored keys ("mall", "winter", ...).
  static const std::array<std::string_view, kStageCount> stageKeys;
  static const std::array<std::string_view, kCarCount> carNames;
  static const std::array<CatalogueCar, kCarCount> catalogue;

  static bool isCarName(std::string_view name);
  static std::optional<int> carIndex(std::string_view name);
};

}  // namespace pursuit
