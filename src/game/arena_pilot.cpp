#include "game/arena_pilot.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "effects/warp_player_ctrl.h"
#include "effects/warp_zone_ctrl.h"
#include "engine/core/game_object.h"

namespace pursuit {
namespace {

constexpr int kTurns[3] = {0, 1, -1};  // straight first: ties keep the car going on

// Shortest ways from one place and heading to every other, counted in cells.
struct Ways {
  std::vector<int> dist, parent, firstTurn;
};

int StateOf(int cell, int heading) { return cell * 4 + heading; }

}  // namespace

ArenaPilot::Cell ArenaPilot::Step(Cell c, int heading) {
  switch (heading) {
    case 0:
      return {c.column, c.row + 1};
    case 1:
      return {c.column + 1, c.row};
    case 2:
      return {c.column, c.row - 1};
    default:
      return {c.column - 1, c.row};
  }
}

namespace {

struct Grid {
  int columns;
  const std::vector<bool>& blocked;
  bool Free(ArenaPilot::Cell c) const {
    if (c.column < 0 || c.row < 0 || c.column >= columns || c.row >= columns) return false;
    return !blocked[static_cast<size_t>(Index(c))];
  }
  int Index(ArenaPilot::Cell c) const { return c.row * columns + c.column; }
  ArenaPilot::Cell At(int index) const { return {index % columns, index / columns}; }
};

Ways Search(const Grid& grid, ArenaPilot::Cell from, int heading) {
  const size_t states = static_cast<size_t>(grid.columns * grid.columns * 4);
  Ways w{std::vector<int>(states, -1), std::vector<int>(states, -1), std::vector<int>(states, 0)};
  const int start = StateOf(grid.Index(from), heading);
  w.dist[static_cast<size_t>(start)] = 0;
  std::deque<int> open{start};
  while (!open.empty()) {
    const int s = open.front();
    open.pop_front();
    const ArenaPilot::Cell cell = grid.At(s / 4);
    for (int turn : kTurns) {
      const int h = (s % 4 + turn + 4) % 4;
      const ArenaPilot::Cell next = ArenaPilot::Step(cell, h);
      if (!grid.Free(next)) continue;
      const auto n = static_cast<size_t>(StateOf(grid.Index(next), h));
      if (w.dist[n] >= 0) continue;
      w.dist[n] = w.dist[static_cast<size_t>(s)] + 1;
      w.parent[n] = s;
      w.firstTurn[n] = s == start ? turn : w.firstTurn[static_cast<size_t>(s)];
      open.push_back(static_cast<int>(n));
    }
  }
  return w;
}

// The nearest arrival into `cell`, any heading; -1 when it cannot be reached.
int Arrival(const Ways& w, int cell) {
  int best = -1;
  for (int h = 0; h < 4; ++h) {
    const int s = StateOf(cell, h);
    const int d = w.dist[static_cast<size_t>(s)];
    if (d > 0 && (best < 0 || d < w.dist[static_cast<size_t>(best)])) best = s;
  }
  return best;
}

struct Tour {
  int length = -1;  // cells driven; -1 none found
  int firstTurn = 0;
};

// The shortest order through the items still wanted (`left`, one bit per
// item): each leg is a shortest way to the next item, and items it passes on
// the way count as touched.
int ShortestRest(const Grid& grid, int state, unsigned left, const std::vector<int>& itemCells,
                 int* firstTurn) {
  if (left == 0) return 0;
  const Ways w = Search(grid, grid.At(state / 4), state % 4);
  int best = -1;
  for (size_t i = 0; i < itemCells.size(); ++i) {
    if (!(left & (1u << i))) continue;
    const int arrive = Arrival(w, itemCells[i]);
    if (arrive < 0) continue;
    unsigned passed = 0;
    for (int s = arrive; s >= 0; s = w.parent[static_cast<size_t>(s)]) {
      for (size_t j = 0; j < itemCells.size(); ++j) {
        if (itemCells[j] == s / 4) passed |= 1u << j;
      }
    }
    const int rest = ShortestRest(grid, arrive, left & ~passed, itemCells, nullptr);
    if (rest < 0) continue;
    const int total = w.dist[static_cast<size_t>(arrive)] + rest;
    if (best < 0 || total < best) {
      best = total;
      if (firstTurn) *firstTurn = w.firstTurn[static_cast<size_t>(arrive)];
    }
  }
  return best;
}

}  // namespace

int ArenaPilot::PlanTurn(Cell from, int heading, const std::vector<Cell>& items,
                         const std::vector<bool>& blocked, int columns, bool& reachable) {
  const Grid grid{columns, blocked};
  const Ways w = Search(grid, from, heading);
  // Only the items that can be reached at all take part in the tour.
  std::vector<int> cells;
  for (const Cell& c : items) {
    const int index = grid.Index(c);
    if (index >= 0 && index < columns * columns && Arrival(w, index) >= 0) cells.push_back(index);
  }
  reachable = !cells.empty();
  if (reachable) {
    int turn = 0;
    const unsigned all = (1u << cells.size()) - 1u;
    if (ShortestRest(grid, StateOf(grid.Index(from), heading), all, cells, &turn) >= 0) return turn;
  }
  // Nothing to reach: the free way with the most room behind it.
  int bestTurn = 0;
  int bestRoom = -1;
  for (int turn : kTurns) {
    const int h = (heading + turn + 4) % 4;
    const Cell next = Step(from, h);
    if (!grid.Free(next)) continue;
    const Ways after = Search(grid, next, h);
    const int room = static_cast<int>(
        std::count_if(after.dist.begin(), after.dist.end(), [](int d) { return d >= 0; }));
    if (room > bestRoom) {
      bestRoom = room;
      bestTurn = turn;
    }
  }
  return bestTurn;
}

int ArenaPilot::Decide(const WarpZoneCtrl& arena) {
  if (arena.gameObject().id() != arena_ || !arena.started) {
    // A new visit, or the countdown: the car waits in the middle of its cell.
    arena_ = arena.gameObject().id();
    lastCell_ = headingAfter_ = -1;
    return 0;
  }
  const GameObject* car = arena.player.get();
  const WarpPlayerCtrl* ctrl = arena.playerCtrl.get();
  if (!car || (ctrl && ctrl->isCrashed())) return 0;
  const int n = std::max(arena.gridColumns, 1);
  const float size = arena.gridSize, cell = size / static_cast<float>(n);
  const Transform& origin = arena.transform();
  auto local = [&](Vec3 world) {
    return origin.InverseTransformDirection(world - origin.position());
  };
  auto cellOf = [&](Vec3 p) {
    auto index = [&](float v) {
      return std::clamp(static_cast<int>(std::floor((v + size * 0.5f) / cell)), 0, n - 1);
    };
    return Cell{index(p.x), index(p.z)};
  };
  const Vec3 p = local(car->transform.position());
  const Vec3 f = origin.InverseTransformDirection(car->transform.forward());
  const int heading = std::abs(f.z) >= std::abs(f.x) ? (f.z > 0.f ? 0 : 2) : (f.x > 0.f ? 1 : 3);
  const Cell here = cellOf(p);
  const int hereIndex = here.row * n + here.column;
  if (hereIndex == lastCell_ && heading == headingAfter_) return 0;
  // How far the middle of this cell still lies ahead.
  const Vec3 middle{(static_cast<float>(here.column) + 0.5f) * cell - size * 0.5f, 0.f,
                    (static_cast<float>(here.row) + 0.5f) * cell - size * 0.5f};
  const Vec3 dir = heading == 0   ? kVecForward
                   : heading == 1 ? kVecRight
                   : heading == 2 ? -kVecForward
                                  : -kVecRight;
  const float ahead = glm::dot(Vec3{middle.x - p.x, 0.f, middle.z - p.z}, dir);
  if (ahead > kEarly) return 0;
  lastCell_ = hereIndex;
  headingAfter_ = heading;
  if (ahead < -kLate) return 0;  // passed the middle unseen: a turn now leaves the lane

  std::vector<bool> blocked(static_cast<size_t>(n * n), false);
  for (const ObjectRef& r : arena.warpObs) {
    const GameObject* ob = r.get();
    if (ob && ob->activeInHierarchy()) {
      const Cell c = cellOf(local(ob->transform.position()));
      blocked[static_cast<size_t>(c.row * n + c.column)] = true;
    }
  }
  std::vector<Cell> items;
  auto want = [&](const ObjectRef& r) {
    const GameObject* item = r.get();
    if (!item || !item->activeInHierarchy()) return;
    const Cell c = cellOf(local(item->transform.position()));
    if (!(c == here)) items.push_back(c);  // the one here is being touched now
  };
  for (const ObjectRef& r : arena.warpItems) want(r);
  for (const ObjectRef& r : arena.rareItems) want(r);
  bool reachable = false;
  const int turn = PlanTurn(here, heading, items, blocked, n, reachable);
  headingAfter_ = (heading + turn + 4) % 4;
  return turn;
}

}  // namespace pursuit
