// PeakLimiter: the last stage of the master bus. It delays the sound by a fixed look-ahead and
// turns the gain down smoothly *before* a peak arrives, so what comes out never goes over the
// ceiling and never clicks.
//
// Contract:
// - Output frame n is input frame n - latencyFrames() times a gain in (0, 1]; the first
//   latencyFrames() frames out are silence. latencyFrames() is the look-ahead rounded to whole
//   frames (at least kMinLatencyFrames).
// - Peaks are measured between samples too (4x oversampled with a Lanczos kernel), so the true
//   peak of the output, not only its samples, stays at the ceiling; no output sample is ever
//   above it in magnitude.
// - Every channel gets the same gain (the stereo image does not move).
// - Below the ceiling the gain is exactly 1: a quiet signal comes out bit for bit, delayed.
// - The gain falls linearly over the look-ahead window (at most 1 / attackFrames() per frame)
//   and recovers exponentially with the release time, so it changes smoothly at every frame.
// - No allocation after construction or Reset; not thread-safe (the Mixer calls it under its
//   lock). Deterministic: the same input in any split into Process calls gives the same output.
#pragma once

#include <cstdint>
#include <vector>

namespace zv {

class PeakLimiter {
 public:
  struct Settings {
    double lookaheadSeconds = 0.005;
    double releaseSeconds = 0.08;
    float ceiling = 0.84f;  // linear full-scale units, in (0, 1]
  };
  // Half the length of the inter-sample interpolation kernel: the detector sees a sample this
  // many frames after it arrives, which the look-ahead absorbs.
  static constexpr int kInterpolationHalf = 4;
  static constexpr int kMinLatencyFrames = kInterpolationHalf + 4;

  PeakLimiter(int sampleRate, int channels, Settings settings);
  PeakLimiter(int sampleRate, int channels) : PeakLimiter(sampleRate, channels, Settings{}) {}

  // Forgets all sound and gain history (the delay line refills with silence) and adopts a new
  // format. Rates below 1 and channel counts below 1 are raised to 1.
  void Reset(int sampleRate, int channels);

  // Limits `frames` interleaved frames (channels() values each) in place.
  void Process(float* interleaved, int frames);

  int latencyFrames() const { return latency_; }
  // Frames over which the gain falls to meet a peak.
  int attackFrames() const { return window_; }
  int channels() const { return channels_; }
  const Settings& settings() const { return settings_; }
  // The gain applied to the last frame that came out (1 before any).
  float gain() const { return gain_; }

 private:
  // Requirement and smoothing stages, one frame at a time; returns the gain for the frame that
  // leaves the delay line now.
  double NextGain(double required);
  float DetectPeak();  // the peak around the frame kInterpolationHalf frames back

  Settings settings_;
  int channels_ = 1;
  int latency_ = kMinLatencyFrames;
  int window_ = 1;  // the hold and the ramp both span this many frames
  double release_ = 0.0;

  std::vector<float> delay_;  // latency_ frames, ring
  int delayAt_ = 0;
  std::vector<float> history_;  // the last 2 * kInterpolationHalf frames, for the detector
  float lastIntervalPeak_ = 0.0f;

  // Sliding minimum of the required gain over window_ frames: a ring of (frame, gain) pairs
  // with increasing gains.
  struct Hold {
    std::int64_t frame;
    double gain;
  };
  std::vector<Hold> hold_;
  int holdFront_ = 0;
  int holdSize_ = 0;
  std::int64_t frame_ = 0;

  double envelope_ = 1.0;  // the held requirement after release smoothing
  // Running sum of the last window_ envelopes in fixed point (kUnit per 1.0), exact, so that a
  // window of ones gives a gain of exactly 1 however long the sound runs.
  std::vector<std::int64_t> ramp_;
  int rampAt_ = 0;
  std::int64_t rampSum_ = 0;
  float gain_ = 1.0f;
};

}  // namespace zv
