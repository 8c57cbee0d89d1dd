#pragma once
// What a headless session reports at its end: the scenes and menu phases it
// passed through and the state of the run it ended on, as `key=value` fields.
#include <cstdint>
#include <set>
#include <string>
#include <utility>

namespace pursuit {
class World;
namespace game {

// Watches the world once per frame and remembers each new scene and phase.
class PhaseTrail {
 public:
  void Observe(const World& world);
  // e.g. "boot>preload>splash>agreement>game:title>game:car>game:game"
  const std::string& trail() const { return trail_; }

 private:
  std::string last_;
  std::string trail_;
};

// Watches the stage's tile grid once per frame and counts the distinct tiles
// the car has entered on the stage laid last (a new stage starts a new count).
class TileCount {
 public:
  void Observe(const World& world);
  int tiles() const { return static_cast<int>(cells_.size()); }

 private:
  uint64_t pooler_ = 0;  // the serial of the stage pooler counted
  std::set<std::pair<int, int>> cells_;
};

std::string RunSummaryFields(const World& world);

}  // namespace game
}  // namespace pursuit
