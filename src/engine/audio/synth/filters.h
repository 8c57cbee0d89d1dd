#pragma once
// Filters that colour a sound. One-pole low and high pass are gentle 6 dB/octave
// slopes for darkening or thinning; the state-variable filter gives a resonant
// band-pass (and 12 dB low/high pass), stable even while its cutoff sweeps, which
// whooshes, squeals and sirens rely on.
namespace pursuit::synth {

class OnePoleLowPass {
 public:
  explicit OnePoleLowPass(float cutoffHz = 1000.f) { SetCutoff(cutoffHz); }
  void SetCutoff(float hz);
  float Process(float x) {
    y_ += a_ * (x - y_);
    return y_;
  }

 private:
  float a_ = 1.f;
  float y_ = 0.f;
};

class OnePoleHighPass {
 public:
  explicit OnePoleHighPass(float cutoffHz = 100.f) : low_(cutoffHz) {}
  void SetCutoff(float hz) { low_.SetCutoff(hz); }
  float Process(float x) { return x - low_.Process(x); }

 private:
  OnePoleLowPass low_;
};

class StateVariableFilter {
 public:
  // q: about 0.7 is flat, higher rings at the cutoff.
  StateVariableFilter(float cutoffHz = 1000.f, float q = 0.707f) { Set(cutoffHz, q); }
  void Set(float cutoffHz, float q);
  // Feeds one sample; read the outputs afterwards.
  void Process(float x) {
    const float v3 = x - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.f * v1 - ic1_;
    ic2_ = 2.f * v2 - ic2_;
    low_ = v2;
    band_ = v1;
    high_ = x - k_ * v1 - v2;
  }
  float low() const { return low_; }
  float high() const { return high_; }
  // Band-pass with unit gain at the centre, narrower as q grows.
  float band() const { return band_ * k_; }

 private:
  float a1_ = 0.f, a2_ = 0.f, a3_ = 0.f, k_ = 1.f;
  float ic1_ = 0.f, ic2_ = 0.f;
  float low_ = 0.f, band_ = 0.f, high_ = 0.f;
};

}  // namespace pursuit::synth
