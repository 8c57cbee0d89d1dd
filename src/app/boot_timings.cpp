/*
 * Measures start-up on the steady clock and reports two milestones on stderr. MarkProgramStart
 * resets the shared start point, and FrameShown measures from it after a frame until the title
 * phase has been reported.
 */
#include "app/boot_timings.h"

#include <cstdio>

#include "engine/core/world.h"
#include "game/game_manager.h"

namespace pursuit::app {
namespace {
// Set during static initialisation, so there is a valid start even before MarkProgramStart runs.
std::chrono::steady_clock::time_point gStart = std::chrono::steady_clock::now();
}  // namespace

void MarkProgramStart() { gStart = std::chrono::steady_clock::now(); }

BootTimings::BootTimings(bool on) : on_(on) {}

double BootTimings::Milliseconds() const {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - gStart)
      .count();
}

void BootTimings::FrameShown(const World& world) {
  if (!on_ || title_) return;
  if (!firstFrame_) {
    firstFrame_ = true;
    std::fprintf(stderr, "boot first-frame ms=%.2f\n", Milliseconds());
    std::fflush(stderr);
  }
  // The first-frame branch falls through to here, so one call can print both lines.
  const GameManager* gm = GameManager::Instance();
  if (gm && gm->menuPhase == MenuPhase::Title) {
    title_ = true;
    std::fprintf(stderr, "boot title ms=%.2f waited=%.3f\n", Milliseconds(),
                 world.time().realTime());
    std::fflush(stderr);
  }
}

}  // namespace pursuit::app
