// The powerup table: 28 numbered powerups with their shown names and lengths,
// slow motion worked out from the time scale, and the names a command line may
// give.
#include <gtest/gtest.h>

#include "game/bonus_item.h"

namespace pursuit {
namespace {

TEST(PowerupTable, TwentyEightPowerupsInNumberOrderWithTheirNamesAndLengths) {
  const std::vector<BonusItem> table = MakeItemTable(0.5f);
  ASSERT_EQ(table.size(), 28u);
  // Number and position must agree, because the lookups below read table[c.index]; the size assert
  // above ends the test before any of them could run past the end.
  for (int i = 0; i < 28; ++i) EXPECT_EQ(table[i].index, i);
  struct Case {
    int index;
    const char* nickname;
    float duration;
  };
  const Case cases[] = {{0, "GIANT", 4.65f},      {2, "FREEZE!", 0.f},
                        {4, "SHRINK 'EM!", 0.f},  {8, "SLOWMO", 2.f},
                        {15, "BEAM 'EM UP", 0.f}, {17, "WARP DRIVE", 2.8f},
                        {18, "TRANSFORMER", 5.f}, {24, "FEAR", 7.f},
                        {26, "AUTO JUMP", 7.f},   {27, "PILLARS", 7.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nickname);
    EXPECT_EQ(table[c.index].nickname, c.nickname);
    EXPECT_FLOAT_EQ(table[c.index].duration, c.duration);
  }
  // A second scale proves the length is computed: 4 x 0.25 = 1 s here, against 4 x 0.5 = 2 s in
  // the SLOWMO row, so a fixed 2 would fail.
  EXPECT_FLOAT_EQ(MakeItemTable(0.25f)[8].duration, 1.f) << "slow motion lasts four time scales";
}

TEST(PowerupTable, CommandLineNamesFindTheirPowerup) {
  struct Case {
    const char* text;
    std::optional<int> index;
  };
  // Digits count only from 0 to 27, so 28 and -1 find nothing. Names match whatever their case,
  // spaces, underscores or punctuation: shrinkem and shrink 'em! both give 4. A lone ! leaves no
  // letters to compare and must not match an entry.
  const Case cases[] = {{"8", 8},
                        {"0", 0},
                        {"27", 27},
                        {"28", std::nullopt},
                        {"-1", std::nullopt},
                        {"slowmo", 8},
                        {"WARP DRIVE", 17},
                        {"warp_drive", 17},
                        {"shrink 'em!", 4},
                        {"shrinkem", 4},
                        {"nope", std::nullopt},
                        {"", std::nullopt},
                        {"!", std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FindItemIndex(c.text), c.index);
  }
}

}  // namespace
}  // namespace pursuit
