#pragma once
#include <string>

#include "app/engine_systems.h"
#include "app/run_options.h"
#include "engine/input/input_snapshot.h"

namespace pursuit {
class World;
namespace game {
class PhaseTrail;
class TileCount;
class SessionTally;
}  // namespace game
namespace app {

// Runs the game with null backends for options.seconds of frames of
// options.step and prints one summary line. Returns the process exit code.
int RunHeadless(const RunOptions& options);

// The pieces of a headless frame and of its report, for other drivers of a
// headless world (the soak): the frame's input goes to Input and the interface,
// then the world runs for snapshot.deltaTime.
void PlayHeadlessFrame(World& world, const EngineSystems& systems, const InputSnapshot& snapshot);
// The summary line the program prints at the end (without its newline).
std::string HeadlessSummaryLine(const World& world, const game::PhaseTrail& trail,
                                const game::TileCount& tiles, const game::SessionTally& tally);

}  // namespace app
}  // namespace pursuit
