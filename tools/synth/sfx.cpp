#include "tools/synth/sfx.h"

#include <algorithm>
#include <cmath>

#include "tools/synth/instruments.h"

namespace zv::synth {

namespace {

using Render = void (*)(Buffer&, double rate, Noise& noise);

double T(std::int64_t i, double rate) {
  return static_cast<double>(i) / rate;
}

// A tap launches the ship: a low push and a whoosh of air sweeping upward.
void BlastOff(Buffer& b, double rate, Noise& noise) {
  Svf sweep;
  Phase thump;
  for (std::int64_t i = 0; i < b.frames(); ++i) {
    const double t = T(i, rate);
    const double u = t / 0.55;
    const double cutoff = 300.0 * std::pow(12.0, std::min(u, 1.0));
    const double air = sweep.Process(noise.Next(), cutoff, 1.6, rate).band *
                       std::min(1.0, t / 0.02) * std::exp(-t / 0.2);
    const double push = Sine(thump, 90.0 + 260.0 * std::min(u, 1.0), rate) * std::exp(-t / 0.07);
    b.Add(i, air * 1.2 + push * 0.7);
  }
}

// Caught by the power-up planet or the ending area: a tone winding up, trembling faster.
void Charging(Buffer& b, double rate, Noise&) {
  Phase saw, sq, trem;
  Svf lp;
  for (std::int64_t i = 0; i < b.frames(); ++i) {
    const double t = T(i, rate);
    const double u = t / T(b.frames(), rate);
    const double hz = 180.0 * std::pow(4.5, u);
    trem.Advance(10.0 + 26.0 * u, rate);
    const double tremolo = 0.6 + 0.4 * std::sin(kTwoPi * trem.value);
    const double raw = Saw(saw, hz, rate) * 0.6 + Square(sq, hz * 2.001, rate) * 0.25;
    const double env = std::min(1.0, t / 0.05) * (0.45 + 0.55 * u) *
                       std::min(1.0, (T(b.frames(), rate) - t) / 0.04);
    b.Add(i, lp.Process(raw, 600.0 + 3500.0 * u, 1.4, rate).low * tremolo * env);
  }
}

// Each hop of a boost run: a thump, a falling zap and a rush of air.
void Boost(Buffer& b, double rate, Noise& noise) {
  b.Mix(0, Kick(rate, 0.8, 40.0));
  Phase zap;
  Svf air;
  for (std::int64_t i = 0; i < b.frames(); ++i) {
    const double t = T(i, rate);
    const double z =
        Sine(zap, 300.0 + 1400.0 * std::exp(-t / 0.05), rate) * std::exp(-t / 0.09) * 0.45;
    const double cutoff = 2500.0 * std::exp(-t / 0.15) + 500.0;
    const double rush =
        air.Process(noise.Next(), cutoff, 1.2, rate).band * std::exp(-t / 0.12) * 0.9;
    b.Add(i, z + rush);
  }
}

// An ordinary level won: a bright rising arpeggio in A major with a bell on top.
void LevelPassBoost(Buffer& b, double rate, Noise& noise) {
  const int notes[] = {69, 73, 76, 81};
  for (int k = 0; k < 4; ++k) {
    const auto at = static_cast<std::int64_t>(k * 0.085 * rate);
    b.Mix(at, Pluck(rate, noise, notes[k], 0.5, 0.35));
    b.Mix(at, Bell(rate, notes[k] + 12, 0.22, 0.3));
  }
  const int chord[] = {69, 73, 76};
  b.Mix(static_cast<std::int64_t>(0.34 * rate), Pad(rate, chord, 0.3, 0.35, 2600.0));
}

// A crash: a burst of noise darkening as it fades, a deep boom and scattered crackles.
void Explosion(Buffer& b, double rate, Noise& noise) {
  Svf lp;
  Phase boom;
  Noise crackle(0xC4AC);
  for (std::int64_t i = 0; i < b.frames(); ++i) {
    const double t = T(i, rate);
    const double cutoff = 150.0 + 4500.0 * std::exp(-t / 0.18);
    const double roar = lp.Process(noise.Next(), cutoff, 0.8, rate).low * std::exp(-t / 0.38) * 1.8;
    const double low =
        Sine(boom, 30.0 + 45.0 * std::exp(-t / 0.12), rate) * std::exp(-t / 0.3) * 0.9;
    // Sparse pops, thinning out as the blast dies.
    const double pop =
        std::abs(crackle.Next()) > 0.9985 - 0.002 * std::exp(-t / 0.3) ? crackle.Next() * 1.2 : 0.0;
    b.Add(i, Drive(roar + low, 1.6) + pop * std::exp(-t / 0.5));
  }
}

// A diamond: the classic two-note chime, B then the E a fourth above.
void CoinCollect(Buffer& b, double rate, Noise&) {
  Phase p;
  OnePole soft;
  for (std::int64_t i = 0; i < b.frames(); ++i) {
    const double t = T(i, rate);
    const bool second = t >= 0.065;
    const double hz = second ? 1318.5 : 987.8;  // B5 then E6
    const double env = second ? std::exp(-(t - 0.065) / 0.09) : 1.0;
    b.Add(i, soft.Low(Square(p, hz, rate, 0.5), 4500.0, rate) * env * 0.6);
  }
}

// The last level of a zone won: a bigger fanfare, two octaves of A major, a held chord that
// shimmers, and a rising sparkle under it.
void ZonePassBoost(Buffer& b, double rate, Noise& noise) {
  const int notes[] = {69, 73, 76, 81, 85, 88};
  for (int k = 0; k < 6; ++k) {
    const auto at = static_cast<std::int64_t>(k * 0.07 * rate);
    b.Mix(at, Pluck(rate, noise, notes[k], 0.42, 0.45));
    b.Mix(at, Bell(rate, notes[k] + 12, 0.16, 0.35));
  }
  const auto chordAt = static_cast<std::int64_t>(0.42 * rate);
  for (int n : {69, 76, 81, 85}) b.Mix(chordAt, Lead(rate, n, 0.8, 0.12, 1.2, 3000.0));
  b.Mix(0, Riser(rate, noise, 0.25, 0.45));
  b.Mix(chordAt, Crash(rate, noise, 0.18, 1.2));
}

// XP picked up: a soft, quick upward sparkle.
void XPCollect(Buffer& b, double rate, Noise&) {
  Phase c, m;
  for (std::int64_t i = 0; i < b.frames(); ++i) {
    const double t = T(i, rate);
    const double hz = 880.0 * std::pow(2.0, std::min(t / 0.12, 1.0));
    m.Advance(hz * 2.0, rate);
    c.Advance(hz, rate);
    const double v =
        std::sin(kTwoPi * c.value + 0.8 * std::exp(-t / 0.05) * std::sin(kTwoPi * m.value));
    b.Add(i, v * std::min(1.0, t / 0.004) * std::exp(-t / 0.07) * 0.55);
  }
}

// The player level rises: a climbing run of bells ending on a full chord.
void Upgrade(Buffer& b, double rate, Noise& noise) {
  const int run[] = {72, 74, 76, 79, 84};
  for (int k = 0; k < 5; ++k) {
    const auto at = static_cast<std::int64_t>(k * 0.075 * rate);
    b.Mix(at, Bell(rate, run[k], 0.35, 0.25));
    b.Mix(at, Pluck(rate, noise, run[k] - 12, 0.25, 0.2));
  }
  const auto end = static_cast<std::int64_t>(0.4 * rate);
  for (int n : {72, 76, 79, 84}) b.Mix(end, Bell(rate, n, 0.2, 0.4));
  const int chord[] = {60, 64, 67};
  b.Mix(end, Pad(rate, chord, 0.35, 0.3, 2200.0));
}

// Through a portal: a warbling, swirling tone that rises in and falls away.
void Portal(Buffer& b, double rate, Noise& noise) {
  Phase c, m, wob;
  Svf swirl;
  const double len = T(b.frames(), rate);
  for (std::int64_t i = 0; i < b.frames(); ++i) {
    const double t = T(i, rate);
    const double u = t / len;
    wob.Advance(6.5, rate);
    const double w = std::sin(kTwoPi * wob.value);
    const double hz = (280.0 + 320.0 * std::sin(std::numbers::pi * u)) * (1.0 + 0.18 * w);
    m.Advance(hz * 1.5, rate);
    c.Advance(hz, rate);
    const double tone = std::sin(kTwoPi * c.value + 1.5 * std::sin(kTwoPi * m.value));
    const double hiss = swirl.Process(noise.Next(), 1500.0 + 1200.0 * w, 3.0, rate).band;
    const double env = std::sin(std::numbers::pi * u);
    b.Add(i, (tone * 0.45 + hiss * 0.7) * env * env);
  }
}

// An info item caught in free flight: a camera's shutter, two quick mechanical clicks.
void Shutter(Buffer& b, double rate, Noise& noise) {
  Svf hp, ring;
  for (std::int64_t i = 0; i < b.frames(); ++i) {
    const double t = T(i, rate);
    double env = 0.0;
    for (double at : {0.0, 0.085}) {
      if (t >= at) env += std::exp(-(t - at) / 0.006);
    }
    const double click = hp.Process(noise.Next(), 3000.0, 0.7, rate).high * env;
    const double metal = ring.Process(click, 2400.0, 8.0, rate).band;
    b.Add(i, click * 0.8 + metal * 0.6);
  }
}

// The fuel fell under the low mark: two short, clean beeps, high enough to cut through the
// music without sounding like a pickup.
void LowFuel(Buffer& b, double rate, Noise&) {
  Phase tone;
  for (std::int64_t i = 0; i < b.frames(); ++i) {
    const double t = T(i, rate);
    double env = 0.0;
    for (double at : {0.0, 0.11}) {
      const double u = t - at;
      if (u >= 0.0 && u < 0.07) env += std::min(1.0, u / 0.004) * std::min(1.0, (0.07 - u) / 0.02);
    }
    const double s = Sine(tone, 1320.0, rate);
    b.Add(i, (s + 0.25 * std::sin(3.0 * kTwoPi * tone.value)) * env);
  }
}

struct Effect {
  const char* name;
  double seconds;
  Render render;
  float peak;  // frequent little effects sit lower than the big moments
};

constexpr Effect kEffects[kSfxCount] = {
    {"BlastOff", 0.6, BlastOff, 0.75f},
    {"Charging", 0.9, Charging, 0.6f},
    {"Boost", 0.45, Boost, 0.75f},
    {"LevelPassBoost", 1.0, LevelPassBoost, 0.75f},
    {"Explosion", 1.4, Explosion, 0.85f},
    {"CoinCollect", 0.32, CoinCollect, 0.45f},
    {"ZonePassBoost", 1.8, ZonePassBoost, 0.8f},
    {"XPCollect", 0.25, XPCollect, 0.5f},
    {"Upgrade", 1.1, Upgrade, 0.7f},
    {"Portal", 1.2, Portal, 0.65f},
    {"Shutter", 0.22, Shutter, 0.7f},
    {"LowFuel", 0.2, LowFuel, 0.5f},
};

}  // namespace

const char* SfxName(int index) {
  return index >= 0 && index < kSfxCount ? kEffects[index].name : "?";
}

AudioClip RenderSfx(int index, int rate) {
  const Effect& e = kEffects[std::clamp(index, 0, kSfxCount - 1)];
  Buffer b(static_cast<std::int64_t>(e.seconds * rate), false);
  Noise noise(0xEFFEC7ull + static_cast<std::uint64_t>(index));
  e.render(b, rate, noise);
  // Short fades at both ends, so no effect starts or ends on a cut.
  const auto fadeIn =
      std::min<std::int64_t>(b.frames() / 2, static_cast<std::int64_t>(0.002 * rate));
  for (std::int64_t i = 0; i < fadeIn; ++i)
    b[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
  const auto fade = std::min<std::int64_t>(b.frames() / 2, static_cast<std::int64_t>(0.015 * rate));
  for (std::int64_t i = 0; i < fade; ++i)
    b[b.frames() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
  b.Normalize(e.peak);

  AudioClip clip;
  clip.name = e.name;
  clip.sampleRate = rate;
  clip.channels = 1;
  clip.samples = std::move(b.samples());
  return clip;
}

}  // namespace zv::synth
