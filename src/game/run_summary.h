#pragma once
// The state of the run a headless session ends on, as `key=value` fields for
// its summary line.
#include <string>

namespace pursuit {
class World;
namespace game {

std::string RunSummaryFields(const World& world);

}  // namespace game
}  // namespace pursuit
