#pragma once
// The three clocks of the game. Game time is scaled (slow motion halves it, a
// time scale of 0 stops it and the menus run at 0); scene time is game time since
// the current scene loaded; real time ignores the scale. Physics steps are fixed
// at 0.02 s of game time and counted as whole steps.
#include <cstdint>

namespace pursuit {

class Time {
 public:
  static constexpr double kFixedStep = 0.02;
  // A frame longer than this is treated as this long (a stall, a debugger break).
  static constexpr double kMaxFrameDelta = 1.0 / 3.0;
  // Never more physics steps than this in one frame; the rest of the backlog is dropped.
  static constexpr int kMaxStepsPerFrame = 8;

  // Advances the clocks by one rendered frame of `realDelta` seconds and returns how
  // many physics steps are due in it.
  int BeginFrame(double realDelta);
  // Called around each physics step so that deltaTime() reads the step length inside it.
  void BeginFixedStep();
  void EndFixedStep();
  void ResetSceneTime() { sceneStart_ = time_; }

  float timeScale() const { return timeScale_; }
  // Negative scales are refused and read as 0.
  void SetTimeScale(float scale) { timeScale_ = scale > 0.f ? scale : 0.f; }

  // Scaled seconds since start; inside a physics step it is the step's time.
  double time() const { return inFixedStep_ ? fixedTime() : time_; }
  double fixedTime() const { return static_cast<double>(fixedSteps_) * kFixedStep; }
  double realTime() const { return realTime_; }
  double sceneTime() const { return time() - sceneStart_; }
  // Scaled length of this frame, or of the step inside a physics step.
  float deltaTime() const { return inFixedStep_ ? static_cast<float>(kFixedStep) : delta_; }
  float unscaledDeltaTime() const { return realDelta_; }
  float fixedDeltaTime() const { return static_cast<float>(kFixedStep); }
  bool inFixedStep() const { return inFixedStep_; }
  uint64_t frameCount() const { return frames_; }
  uint64_t fixedStepCount() const { return fixedSteps_; }

 private:
  float timeScale_ = 1.f;
  double time_ = 0.0;
  double realTime_ = 0.0;
  double sceneStart_ = 0.0;
  float delta_ = 0.f;
  float realDelta_ = 0.f;
  // Scaled time not yet covered by physics steps.
  double accumulator_ = 0.0;
  uint64_t fixedSteps_ = 0;
  uint64_t frames_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace pursuit
