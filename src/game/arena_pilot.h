#pragma once
// The built-in driver's hands inside a warp zone's arena. The small car drives
// on by itself down the middle of a row or column of cells and turns only by a
// quarter turn; so the driver thinks in cells: each time the car reaches the
// middle of a cell it plans a way through the free cells (no obstacle, inside
// the walls) that touches the items still standing in the fewest cells, and
// answers the turn that way starts with. With no way to any item left it keeps
// the car out of the walls and obstacles while it can. It reads the arena the
// way a player sees it (where the car, the items and the obstacles stand) and
// answers a turn for the caller to press, never turning the car itself.
#include <array>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object_id.h"

namespace pursuit {

class WarpZoneCtrl;

class ArenaPilot {
 public:
  // How far short of a cell's middle (or past it, on a late frame) the car may
  // be when the turn is pressed: the car moves about 0.44 units a physics step.
  static constexpr float kEarly = 0.25f;
  static constexpr float kLate = 1.f;

  // +1 to turn right, -1 to turn left, 0 to drive on, for this frame.
  int Decide(const WarpZoneCtrl& arena);

  // The plan's parts, open for tests.
  struct Cell {
    int column = 0, row = 0;  // column along the arena's right axis, row along its forward axis
    bool operator==(const Cell&) const = default;
  };
  // Headings: 0 forward (+row), 1 right (+column), 2 back, 3 left.
  static Cell Step(Cell c, int heading);
  // The first turn (+1, -1, 0) of the shortest tour from `from`, facing
  // `heading`, through every cell of `items`, avoiding `blocked` cells and
  // staying inside `columns` x `columns`; `reachable` says whether any item
  // could be reached at all.
  int PlanTurn(Cell from, int heading, const std::vector<Cell>& items,
               const std::vector<bool>& blocked, int columns, bool& reachable);

 private:
  // The shortest ways from one place and heading to every other, in cells:
  // per state (cell x 4 + heading) its distance (-1 unreached), the state it
  // came from and the turn the way started with.
  struct Ways {
    std::vector<int> dist, parent, firstTurn;
  };
  // The lists are kept from one plan to the next, so planning allocates only
  // the first time (a drive must not allocate frame after frame).
  Ways& Search(int depth, Cell from, int heading);
  int ShortestRest(int depth, int state, unsigned left, int* firstTurn);
  bool Free(Cell c) const;

  ObjectId arena_;         // the arena of the visit being driven
  int lastCell_ = -1;      // the cell whose middle was last decided on, this visit
  int headingAfter_ = -1;  // where that decision turns the car; a lost turn is pressed again
  int columns_ = 0;
  const std::vector<bool>* blocked_ = nullptr;
  std::vector<Ways> ways_;  // one per depth of the tour search
  std::vector<int> open_;   // the search's queue
  std::vector<int> itemCells_;
  std::vector<bool> blockedHere_;
  std::vector<Cell> itemsHere_;
};

}  // namespace pursuit
