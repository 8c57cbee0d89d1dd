#pragma once
// --boot-timings: how long the start-up takes, for the boot benchmark. Prints
// to stderr, once each:
//   boot first-frame ms=T             the first frame is drawn (and shown)
//   boot title ms=T waited=W          the title screen is up; W seconds of game
//                                     time passed on the way, the boot chain's
//                                     own waits (in a window they are real time)
// T counts from the start of main(). Nothing is printed without the option.
#include <chrono>

namespace pursuit {
class World;
namespace app {

class BootTimings {
 public:
  explicit BootTimings(bool on);
  // After each frame is shown.
  void FrameShown(const World& world);

 private:
  double Milliseconds() const;
  bool on_;
  bool firstFrame_ = false;
  bool title_ = false;
};

// Called first thing in main(): the moment the timings count from.
void MarkProgramStart();

}  // namespace app
}  // namespace pursuit
