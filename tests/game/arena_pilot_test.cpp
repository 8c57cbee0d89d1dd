// The built-in driver's plan in a warp zone's arena, on a bare grid of 6 x 6
// cells: the first turn of the shortest tour through the items, around the
// obstacles and short of the walls, and keeping clear when no item can be reached.
#include "game/arena_pilot.h"

#include <gtest/gtest.h>

#include <vector>

namespace pursuit {
namespace {

using Cell = ArenaPilot::Cell;
constexpr int kColumns = 6;

struct PlanCase {
  const char* what;
  Cell from;
  int heading;  // 0 forward (+row), 1 right (+column), 2 back, 3 left
  std::vector<Cell> items;
  std::vector<Cell> obstacles;
  int turn;  // +1 right, -1 left, 0 straight on
  bool reachable;
};

TEST(ArenaPilotTest, PlansTheFirstTurnOfTheShortestTour) {
  const PlanCase cases[] = {
      {"an item straight ahead", {3, 2}, 0, {{3, 5}}, {}, 0, true},
      {"an item in the next column to the right", {3, 2}, 0, {{4, 2}}, {}, 1, true},
      {"an item behind, the wall on the left", {0, 2}, 0, {{0, 0}}, {}, 1, true},
      {"an obstacle ahead, the item beyond it, the wall on the right",
       {5, 2},
       0,
       {{5, 4}},
       {{5, 3}},
       -1,
       true},
      {"two items: the shorter round starts with the left one",
       {3, 2},
       0,
       {{1, 2}, {3, 5}},
       {},
       -1,
       true},
      {"the wall ahead, open to the right", {0, 5}, 0, {{5, 5}}, {}, 1, true},
      {"the corner: only a right turn stays inside", {0, 5}, 0, {}, {}, 1, false},
      {"the only item walled in by obstacles", {3, 2}, 0, {{0, 0}}, {{1, 0}, {0, 1}}, 0, false},
      {"obstacles left and ahead: right is the way out", {3, 2}, 0, {}, {{3, 3}, {2, 2}}, 1, false},
  };
  ArenaPilot pilot;  // one for every case: its lists are reused from plan to plan
  for (const PlanCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<bool> blocked(kColumns * kColumns, false);
    for (const Cell& o : c.obstacles)
      blocked[static_cast<size_t>(o.row * kColumns + o.column)] = true;
    bool reachable = false;
    const int turn = pilot.PlanTurn(c.from, c.heading, c.items, blocked, kColumns, reachable);
    EXPECT_EQ(reachable, c.reachable);
    EXPECT_EQ(turn, c.turn);
  }
}

}  // namespace
}  // namespace pursuit
