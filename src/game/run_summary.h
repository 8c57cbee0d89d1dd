#pragma once
// What a headless session reports at its end: the scenes and menu phases it
// passed through and the state of the run it ended on, as `key=value` fields.
#include <string>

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

std::string RunSummaryFields(const World& world);

}  // namespace game
}  // namespace pursuit
