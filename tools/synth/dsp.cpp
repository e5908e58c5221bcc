/*
 * Computes the oscillators, envelope and filters one sample at a time, and runs echo effects over
 * whole buffers. An oscillator first advances the caller's Phase and then shapes its new value, so
 * each voice needs its own Phase, stepped once per sample. The filters also remember earlier input
 * and must be fed in time order. The two effects keep their delay lines in a step function that
 * RunEffect calls for each sample.
 */
#include "tools/synth/dsp.h"

#include <algorithm>
#include <array>

namespace zv::synth {

// Nonzero only within one sample of the wrap: it rises from 0 to 1 just before it and from -1 to 0
// just after. Subtracted from a saw, it makes both sides of the jump meet at 0. With dt = 0.1 and
// t = 0.05 it is -0.25, so the saw's -0.9 becomes -0.65.
double PolyBlep(double t, double dt) {
  if (dt <= 0.0) return 0.0;
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double Saw(Phase& phase, double hz, double rate) {
  const double dt = phase.Advance(hz, rate);
  const double t = phase.value;
  return 2.0 * t - 1.0 - PolyBlep(t, dt);
}

double Square(Phase& phase, double hz, double rate, double pulseWidth) {
  const double dt = phase.Advance(hz, rate);
  const double t = phase.value;
  double v = t < pulseWidth ? 1.0 : -1.0;
  v += PolyBlep(t, dt);
  // Shifts the phase so the falling edge lies at 0, where PolyBlep expects a jump; floor wraps
  // negatives, so t = 0.2 with width 0.5 gives 0.7.
  double t2 = t - pulseWidth;
  t2 -= std::floor(t2);
  v -= PolyBlep(t2, dt);
  return v;
}

double Sine(Phase& phase, double hz, double rate) {
  phase.Advance(hz, rate);
  return std::sin(kTwoPi * phase.value);
}

double Adsr::At(double t, double hold) const {
  if (t < 0.0) return 0.0;
  auto held = [this](double u) {
    if (u < attack) return attack > 0.0 ? u / attack : 1.0;
    u -= attack;
    if (u < decay) return 1.0 - (1.0 - sustain) * (decay > 0.0 ? u / decay : 1.0);
    return sustain;
  };
  if (t < hold) return held(t);
  // The release starts from the level actually reached, so a note let go early does not jump. With
  // attack 0.35 and hold 0.175 it fades from 0.5.
  const double level = held(hold);
  const double r = t - hold;
  // Also catches a release of zero before the division below.
  if (r >= release) return 0.0;
  return level * (1.0 - r / release);
}

Svf::Out Svf::Process(double in, double cutoffHz, double q, double rate) {
  // The tangent below grows without bound at half the sample rate, so the cutoff stays just under
  // it.
  const double fc = std::clamp(cutoffHz, 10.0, rate * 0.49);
  const double g = std::tan(std::numbers::pi * fc / rate);
  const double k = 1.0 / std::max(q, 0.05);
  const double a1 = 1.0 / (1.0 + g * (g + k));
  const double a2 = g * a1;
  const double a3 = g * a2;
  const double v3 = in - ic2_;
  const double v1 = a1 * ic1_ + a2 * v3;
  const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  return {v2, v1, in - k * v1 - v2};
}

double OnePole::Low(double in, double cutoffHz, double rate) {
  // The share of the gap to the input closed per sample: about 0.39 for 3500 Hz at a rate of
  // 44100.
  const double a = 1.0 - std::exp(-kTwoPi * std::clamp(cutoffHz, 1.0, rate * 0.49) / rate);
  z_ += a * (in - z_);
  return z_;
}

float Buffer::Peak() const {
  float p = 0.0f;
  for (float v : samples_) p = std::max(p, std::abs(v));
  return p;
}

double Buffer::Rms() const {
  if (samples_.empty()) return 0.0;
  double s = 0.0;
  for (float v : samples_) s += static_cast<double>(v) * v;
  return std::sqrt(s / static_cast<double>(samples_.size()));
}

void Buffer::Normalize(float peak) {
  const float p = Peak();
  if (p <= 0.0f) return;
  const float g = peak / p;
  for (float& v : samples_) v *= g;
}

namespace {

// Runs `step` over the buffer: once for a one-shot, twice for a loop (keeping the second
// pass), so effect tails of the loop's end arrive at its start.
template <class Step>
void RunEffect(Buffer& buffer, Step step) {
  const std::int64_t n = buffer.frames();
  const std::vector<float> dry = buffer.samples();
  const int passes = buffer.wraps() ? 2 : 1;
  // The step's state carries over between passes. A loop's first pass only fills the delay lines,
  // and its output is dropped.
  for (int pass = 0; pass < passes; ++pass) {
    for (std::int64_t i = 0; i < n; ++i) {
      const float out = step(dry[static_cast<std::size_t>(i)]);
      if (pass == passes - 1) buffer[i] = out;
    }
  }
}

class Comb {
 public:
  Comb(std::size_t length, double feedback, double damp)
      : line_(std::max<std::size_t>(length, 1)), fb_(feedback), damp_(damp) {}
  double Process(double in) {
    const double out = line_[pos_];
    // The low-pass sits inside the feedback path, so highs die faster than lows. Lows come back
    // scaled by `fb_`, which must stay below 1 for the tail to decay.
    filter_ = out * (1.0 - damp_) + filter_ * damp_;
    line_[pos_] = static_cast<float>(in + filter_ * fb_);
    pos_ = (pos_ + 1) % line_.size();
    return out;
  }

 private:
  std::vector<float> line_;
  std::size_t pos_ = 0;
  double fb_, damp_, filter_ = 0.0;
};

class AllPass {
 public:
  AllPass(std::size_t length, double gain) : line_(std::max<std::size_t>(length, 1)), g_(gain) {}
  double Process(double in) {
    const double delayed = line_[pos_];
    // A single impulse leaves as -g at once, then 1 after one line length, then g, g squared and
    // so on, which thickens the echoes.
    const double out = -in * g_ + delayed;
    line_[pos_] = static_cast<float>(in + delayed * g_);
    pos_ = (pos_ + 1) % line_.size();
    return out;
  }

 private:
  std::vector<float> line_;
  std::size_t pos_ = 0;
  double g_;
};

}  // namespace

void ApplyDelay(Buffer& buffer, double seconds, double feedback, double wet, double rate) {
  std::vector<float> line(static_cast<std::size_t>(std::max(1.0, seconds * rate)), 0.0f);
  std::size_t pos = 0;
  OnePole tone;  // each echo a little darker than the last
  RunEffect(buffer, [&](float in) {
    // Read before the slot is overwritten: it holds what went in one full line ago. The first echo
    // is unfiltered, since the low-pass acts only on what is fed back.
    const double echo = line[pos];
    line[pos] = static_cast<float>(in + tone.Low(echo, 3500.0, rate) * feedback);
    pos = (pos + 1) % line.size();
    return static_cast<float>(in + echo * wet);
  });
}

// `roomSeconds` is the shortest comb's delay, not the length of the tail. At feedback 0.78 lows
// need about 28 trips to fall to a thousandth, so 0.03 gives roughly 0.8 seconds.
void ApplyReverb(Buffer& buffer, double roomSeconds, double wet, double rate) {
  // Mutually prime lengths around the room size keep the echoes from lining up.
  const std::array<double, 4> combs{1.0, 1.117, 1.213, 1.331};
  std::vector<Comb> c;
  for (double m : combs)
    c.emplace_back(static_cast<std::size_t>(roomSeconds * m * rate), 0.78, 0.3);
  AllPass a1(static_cast<std::size_t>(0.005 * rate), 0.6);
  AllPass a2(static_cast<std::size_t>(0.0017 * rate), 0.6);
  RunEffect(buffer, [&](float in) {
    double s = 0.0;
    for (auto& comb : c) s += comb.Process(in * 0.25);
    s = a2.Process(a1.Process(s));
    return static_cast<float>(in + s * wet);
  });
}

}  // namespace zv::synth
