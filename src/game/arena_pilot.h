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
  static int PlanTurn(Cell from, int heading, const std::vector<Cell>& items,
                      const std::vector<bool>& blocked, int columns, bool& reachable);

 private:
  ObjectId arena_;     // the arena of the visit being driven
  int lastCell_ = -1;  // the cell whose middle was last decided on, this visit
  int headingAfter_ =
      -1;  // the heading that decision leads to; a turn that did not take is tried again
};

}  // namespace pursuit
