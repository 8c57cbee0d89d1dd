#include "game/arena_pilot.h"

#include <algorithm>
#include <cmath>

#include "effects/warp_player_ctrl.h"
#include "effects/warp_zone_ctrl.h"
#include "engine/core/game_object.h"

namespace pursuit {
namespace {

constexpr int kTurns[3] = {0, 1, -1};  // straight first: ties keep the car going on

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

bool ArenaPilot::Free(Cell c) const {
  if (c.column < 0 || c.row < 0 || c.column >= columns_ || c.row >= columns_) return false;
  return !(*blocked_)[static_cast<size_t>(c.row * columns_ + c.column)];
}

ArenaPilot::Ways& ArenaPilot::Search(int depth, Cell from, int heading) {
  if (static_cast<int>(ways_.size()) <= depth) ways_.resize(static_cast<size_t>(depth) + 1);
  Ways& w = ways_[static_cast<size_t>(depth)];
  const size_t states = static_cast<size_t>(columns_ * columns_ * 4);
  w.dist.assign(states, -1);
  w.parent.assign(states, -1);
  w.firstTurn.assign(states, 0);
  open_.resize(states);
  const int start = StateOf(from.row * columns_ + from.column, heading);
  w.dist[static_cast<size_t>(start)] = 0;
  size_t head = 0, tail = 0;
  open_[tail++] = start;
  while (head < tail) {
    const int s = open_[head++];
    const Cell cell{(s / 4) % columns_, (s / 4) / columns_};
    for (int turn : kTurns) {
      const int h = (s % 4 + turn + 4) % 4;
      const Cell next = Step(cell, h);
      if (!Free(next)) continue;
      const auto n = static_cast<size_t>(StateOf(next.row * columns_ + next.column, h));
      if (w.dist[n] >= 0) continue;
      w.dist[n] = w.dist[static_cast<size_t>(s)] + 1;
      w.parent[n] = s;
      w.firstTurn[n] = s == start ? turn : w.firstTurn[static_cast<size_t>(s)];
      open_[tail++] = static_cast<int>(n);
    }
  }
  return w;
}

namespace {

// The nearest arrival into `cell`, any heading; -1 when it cannot be reached.
int Arrival(const std::vector<int>& dist, int cell) {
  int best = -1;
  for (int h = 0; h < 4; ++h) {
    const int s = StateOf(cell, h);
    const int d = dist[static_cast<size_t>(s)];
    if (d > 0 && (best < 0 || d < dist[static_cast<size_t>(best)])) best = s;
  }
  return best;
}

}  // namespace

// The shortest order through the items still wanted (`left`, one bit per item
// of itemCells_): each leg is a shortest way to the next item, and items it
// passes on the way count as touched.
int ArenaPilot::ShortestRest(int depth, int state, unsigned left, int* firstTurn) {
  if (left == 0) return 0;
  Search(depth, {(state / 4) % columns_, (state / 4) / columns_}, state % 4);
  int best = -1;
  for (size_t i = 0; i < itemCells_.size(); ++i) {
    if (!(left & (1u << i))) continue;
    // The searches further down use the deeper lists only, so this level's
    // stays as it is (read through the index: the list of lists may grow).
    const int arrive = Arrival(ways_[static_cast<size_t>(depth)].dist, itemCells_[i]);
    if (arrive < 0) continue;
    unsigned passed = 0;
    for (int s = arrive; s >= 0;
         s = ways_[static_cast<size_t>(depth)].parent[static_cast<size_t>(s)]) {
      for (size_t j = 0; j < itemCells_.size(); ++j) {
        if (itemCells_[j] == s / 4) passed |= 1u << j;
      }
    }
    const int rest = ShortestRest(depth + 1, arrive, left & ~passed, nullptr);
    if (rest < 0) continue;
    const Ways& here = ways_[static_cast<size_t>(depth)];
    const int total = here.dist[static_cast<size_t>(arrive)] + rest;
    if (best < 0 || total < best) {
      best = total;
      if (firstTurn) *firstTurn = here.firstTurn[static_cast<size_t>(arrive)];
    }
  }
  return best;
}

int ArenaPilot::PlanTurn(Cell from, int heading, const std::vector<Cell>& items,
                         const std::vector<bool>& blocked, int columns, bool& reachable) {
  columns_ = columns;
  blocked_ = &blocked;
  // Only the items that can be reached at all take part in the tour.
  const Ways& w = Search(0, from, heading);
  itemCells_.clear();
  for (const Cell& c : items) {
    const int index = c.row * columns + c.column;
    if (c.column < 0 || c.row < 0 || c.column >= columns || c.row >= columns) continue;
    if (Arrival(w.dist, index) >= 0 && itemCells_.size() < 32) itemCells_.push_back(index);
  }
  reachable = !itemCells_.empty();
  if (reachable) {
    int turn = 0;
    const unsigned all =
        itemCells_.size() >= 32 ? ~0u : (1u << static_cast<unsigned>(itemCells_.size())) - 1u;
    if (ShortestRest(0, StateOf(from.row * columns + from.column, heading), all, &turn) >= 0)
      return turn;
  }
  // Nothing to reach: the free way with the most room behind it.
  int bestTurn = 0;
  int bestRoom = -1;
  for (int turn : kTurns) {
    const int h = (heading + turn + 4) % 4;
    const Cell next = Step(from, h);
    if (!Free(next)) continue;
    const Ways& after = Search(0, next, h);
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

  blockedHere_.assign(static_cast<size_t>(n * n), false);
  for (const ObjectRef& r : arena.warpObs) {
    const GameObject* ob = r.get();
    if (ob && ob->activeInHierarchy()) {
      const Cell c = cellOf(local(ob->transform.position()));
      blockedHere_[static_cast<size_t>(c.row * n + c.column)] = true;
    }
  }
  itemsHere_.clear();
  auto want = [&](const ObjectRef& r) {
    const GameObject* item = r.get();
    if (!item || !item->activeInHierarchy()) return;
    const Cell c = cellOf(local(item->transform.position()));
    if (!(c == here)) itemsHere_.push_back(c);  // the one here is being touched now
  };
  for (const ObjectRef& r : arena.warpItems) want(r);
  for (const ObjectRef& r : arena.rareItems) want(r);
  bool reachable = false;
  const int turn = PlanTurn(here, heading, itemsHere_, blockedHere_, n, reachable);
  headingAfter_ = (heading + turn + 4) % 4;
  return turn;
}

}  // namespace pursuit
