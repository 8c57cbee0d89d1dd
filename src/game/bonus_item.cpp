/*
 * Builds the table of powerups and finds an item by number or by loosely typed name. The item's
 * index ties everything together: it selects the name and the duration, and it is what
 * FindItemIndex returns.
 */
#include "game/bonus_item.h"

#include <cctype>
#include <charconv>

#include "progress/my_utils.h"

namespace pursuit {

namespace {

// The order must match kDurations. A list with too few entries would still compile, leaving empty
// names at the end.
constexpr std::array<std::string_view, kItemCount> kNames = {
    "giant",   "airstrike",   "freeze!", "drone",      "shrink 'em!", "wrecking ball", "bomb",
    "oil",     "slowmo",      "laser",   "amok",       "ghost",       "grid",          "flamer",
    "radar",   "beam 'em up", "glue",    "warp drive", "transformer", "blade",         "electro",
    "poison!", "circle",      "clones",  "fear",       "decoy",       "auto jump",     "pillars",
};

// Timed powerups; every other one is instant. Slow motion is worked out from
// the time scale.
constexpr std::array<float, kItemCount> kDurations = {
    4.65f, 0.f,  0.f,  0.f,  0.f, 0.f, 0.f,  0.f, 0.f /*slowmo*/, 4.f, 3.f,
    3.f,   2.6f, 3.9f, 4.9f, 0.f, 0.f, 2.8f, 5.f, 2.5f,           0.f, 0.f,
    0.f,   0.f,  7.f,  0.f,  7.f, 7.f,
};

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Letters and digits only, in capitals: "Warp_Drive" and "WARP DRIVE" compare equal.
std::string Folded(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
  }
  return out;
}

}  // namespace

BonusItem::BonusItem(int i, const std::string& name, float d)
    : index(i), nickname(Upper(MyUtils::strCleanUp(name))), duration(d) {}

const std::array<std::string_view, kItemCount>& ItemNames() { return kNames; }

std::vector<BonusItem> MakeItemTable(float bulletTimeScale) {
  std::vector<BonusItem> table;
  table.reserve(kItemCount);
  for (int i = 0; i < kItemCount; ++i) {
    // Slow motion ignores its entry in kDurations: a scale of 0.5 gives 0.5 * 4 = 2.
    const float duration = i == items::kSlowmo ? bulletTimeScale * 4.f : kDurations[i];
    table.emplace_back(i, std::string(kNames[i]), duration);
  }
  return table;
}

std::optional<int> FindItemIndex(std::string_view name) {
  int number = -1;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
  // Only text that is a number to its last character counts as an index: "7" gives 7, while "-1"
  // is refused without trying the names. "7x", or a number too big for an int, goes on to the name
  // search.
  if (ec == std::errc() && end == name.data() + name.size()) {
    if (number >= 0 && number < kItemCount) return number;
    return std::nullopt;
  }
  // Folding both sides lets "freeze" find "freeze!" and "ShrinkEm" find "shrink 'em!". Text
  // without letters or digits folds to nothing and is refused.
  const std::string wanted = Folded(name);
  if (wanted.empty()) return std::nullopt;
  for (int i = 0; i < kItemCount; ++i) {
    if (Folded(kNames[i]) == wanted) return i;
  }
  return std::nullopt;
}

}  // namespace pursuit
