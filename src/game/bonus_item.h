#pragma once
// The powerup table: 28 powerups by their fixed numbers. The number is what the
// rest of the game asks about (GameManager::isItemActive) and what the announcer
// and the HUD icon are chosen by; the order of the shuffled table is the order
// in which a run hands them out.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pursuit {

inline constexpr int kItemCount = 28;

// Powerup numbers that the game manager itself treats specially.
namespace items {
inline constexpr int kGiant = 0;
inline constexpr int kSlowmo = 8;
inline constexpr int kTransformer = 18;
inline constexpr int kPillars = 27;
}  // namespace items

struct BonusItem {
  int index = 0;
  std::string nickname;  // as shown: capitals, words split
  float duration = 0.f;  // seconds of game time; 0 for an instant powerup

  BonusItem() = default;
  // `name` goes through MyUtils::strCleanUp and into capitals.
  BonusItem(int index, const std::string& name, float duration);
};

// The stored texts by number ("giant", "airstrike", "freeze!", ...).
const std::array<std::string_view, kItemCount>& ItemNames();

// The 28 descriptors in number order. Slow motion lasts four times the slow
// motion's time scale (2 s of game time at half speed).
std::vector<BonusItem> MakeItemTable(float bulletTimeScale);

// A powerup named on a command line: its number ("8"), its stored text or its
// nickname in any case ("slowmo", "WARP DRIVE", "warp_drive"). Empty when none fits.
std::optional<int> FindItemIndex(std::string_view name);

}  // namespace pursuit
