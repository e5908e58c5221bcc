// Building blocks of the asset synthesiser: a deterministic noise source, band-limited
// oscillators, envelopes, filters and a buffer that can wrap around (so a note that rings past
// the end of a music loop continues at its start, and the loop joins without a seam).
//
// Everything is mono float at one sample rate; times are seconds, frequencies Hz.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace zv::synth {

inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

// MIDI note number to frequency (69 = A4 = 440 Hz).
inline double NoteHz(double midi) {
  return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

// xorshift64*: our own generator, so the assets come out bit-identical on every machine.
class Noise {
 public:
  explicit Noise(std::uint64_t seed = 0x9E3779B97F4A7C15ull) : state_(seed ? seed : 1) {}
  // Uniform in [-1, 1).
  float Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const std::uint64_t v = state_ * 0x2545F4914F6CDD1Dull;
    return static_cast<float>(static_cast<double>(v >> 11) / 4503599627370496.0 - 1.0);
  }

 private:
  std::uint64_t state_;
};

// A phase in [0, 1) advanced by frequency / rate per sample.
struct Phase {
  double value = 0.0;
  double Advance(double hz, double rate) {
    const double dt = hz / rate;
    value += dt;
    value -= std::floor(value);
    return dt;
  }
};

// PolyBLEP correction at phase t for a step of increment dt (band-limits saw and square edges).
double PolyBlep(double t, double dt);

// One sample of each waveform, advancing `phase`. Band-limited: no harsh aliasing on high notes.
double Saw(Phase& phase, double hz, double rate);
double Square(Phase& phase, double hz, double rate, double pulseWidth = 0.5);
double Sine(Phase& phase, double hz, double rate);

// Attack-decay-sustain-release over a note held for `hold` seconds, read at time t.
struct Adsr {
  double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.1;
  double At(double t, double hold) const;
  double Length(double hold) const { return hold + release; }
};

// Topology-preserving state-variable filter: stable while its cutoff moves every sample.
class Svf {
 public:
  struct Out {
    double low, band, high;
  };
  Out Process(double in, double cutoffHz, double q, double rate);

 private:
  double ic1_ = 0.0, ic2_ = 0.0;
};

// One-pole low-pass (or, with High(), the matching high-pass).
class OnePole {
 public:
  double Low(double in, double cutoffHz, double rate);
  double High(double in, double cutoffHz, double rate) { return in - Low(in, cutoffHz, rate); }

 private:
  double z_ = 0.0;
};

// Soft saturation that keeps small signals unchanged.
inline double Drive(double x, double amount) {
  return amount <= 0.0 ? x : std::tanh(x * amount) / std::tanh(amount);
}

// A mono buffer. With `wrap`, writes past the end continue at the start (a loop); without,
// they are dropped (a one-shot effect).
class Buffer {
 public:
  Buffer(std::int64_t frames, bool wrap)
      : samples_(static_cast<std::size_t>(frames), 0.0f), wrap_(wrap) {}

  std::int64_t frames() const { return static_cast<std::int64_t>(samples_.size()); }
  bool wraps() const { return wrap_; }
  void Add(std::int64_t at, double v) {
    const std::int64_t n = frames();
    if (n == 0) return;
    if (wrap_) {
      at %= n;
      if (at < 0) at += n;
    } else if (at < 0 || at >= n) {
      return;
    }
    samples_[static_cast<std::size_t>(at)] += static_cast<float>(v);
  }
  // Adds `sound` times `gain` starting at `at`.
  void Mix(std::int64_t at, const std::vector<float>& sound, double gain = 1.0) {
    for (std::size_t i = 0; i < sound.size(); ++i)
      Add(at + static_cast<std::int64_t>(i), sound[i] * gain);
  }
  void Mix(const Buffer& other, double gain = 1.0) {
    for (std::int64_t i = 0; i < other.frames() && i < frames(); ++i)
      samples_[static_cast<std::size_t>(i)] +=
          static_cast<float>(other.samples_[static_cast<std::size_t>(i)] * gain);
  }
  float& operator[](std::int64_t i) { return samples_[static_cast<std::size_t>(i)]; }
  float operator[](std::int64_t i) const { return samples_[static_cast<std::size_t>(i)]; }
  std::vector<float>& samples() { return samples_; }
  const std::vector<float>& samples() const { return samples_; }

  float Peak() const;
  double Rms() const;
  // Scales so the peak is `peak` (a silent buffer stays silent).
  void Normalize(float peak);

 private:
  std::vector<float> samples_;
  bool wrap_;
};

// A feedback delay. On a wrapping buffer it runs the loop twice and keeps the second pass, so
// the echoes of the loop's end sound at its start.
void ApplyDelay(Buffer& buffer, double seconds, double feedback, double wet, double rate);
// A small Schroeder reverb (four combs, two all-passes), same wrapping rule as ApplyDelay.
void ApplyReverb(Buffer& buffer, double roomSeconds, double wet, double rate);

}  // namespace zv::synth
