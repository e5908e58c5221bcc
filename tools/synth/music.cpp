#include "tools/synth/music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "tools/synth/instruments.h"

namespace zv::synth {

namespace {

// ---- the tune: A minor, Am F C G | Am F G E ----

struct Chord {
  int bass;                  // MIDI note of the bass root
  std::array<int, 3> tones;  // the pad's voicing
};

constexpr std::array<Chord, kBars> kChords{{
    {45, {57, 60, 64}},  // Am
    {41, {57, 60, 65}},  // F
    {48, {55, 60, 64}},  // C
    {43, {55, 59, 62}},  // G
    {45, {57, 60, 64}},  // Am
    {41, {57, 60, 65}},  // F
    {43, {55, 59, 62}},  // G
    {40, {56, 59, 64}},  // E: its G# leads back to the A of the loop's start
}};

struct Note {
  double beat;  // from the start of the loop
  double length;
  int midi;
};

// The melody every edition carries (in one voice or another).
std::vector<Note> Melody() {
  struct BarNote {
    int bar;
    double beat, length;
    int midi;
  };
  static constexpr BarNote notes[] = {
      {0, 0, 1, 76},     {0, 1, 0.5, 72},   {0, 1.5, 0.5, 74}, {0, 2, 1, 76},   {0, 3, 0.5, 79},
      {0, 3.5, 0.5, 76}, {1, 0, 1.5, 77},   {1, 1.5, 0.5, 76}, {1, 2, 1, 72},   {1, 3, 1, 69},
      {2, 0, 1, 72},     {2, 1, 0.5, 74},   {2, 1.5, 0.5, 76}, {2, 2, 1, 79},   {2, 3, 0.5, 76},
      {2, 3.5, 0.5, 74}, {3, 0, 2, 74},     {3, 2, 1, 71},     {3, 3, 1, 67},   {4, 0, 1, 76},
      {4, 1, 0.5, 72},   {4, 1.5, 0.5, 74}, {4, 2, 1, 76},     {4, 3, 0.5, 79}, {4, 3.5, 0.5, 76},
      {5, 0, 1.5, 77},   {5, 1.5, 0.5, 79}, {5, 2, 1, 81},     {5, 3, 1, 77},   {6, 0, 1, 79},
      {6, 1, 0.5, 77},   {6, 1.5, 0.5, 76}, {6, 2, 1, 74},     {6, 3, 1, 71},   {7, 0, 2, 80},
      {7, 2, 1, 76},     {7, 3, 1, 71},
  };
  std::vector<Note> out;
  for (const auto& n : notes) out.push_back({n.bar * kBeatsPerBar + n.beat, n.length, n.midi});
  return out;
}

// A counter-line a diatonic third or so below the melody, kept inside the bar's chord.
int Harmony(int midi, int bar) {
  const auto& tones = kChords[static_cast<std::size_t>(bar)].tones;
  int best = midi - 3;
  int bestDistance = 100;
  for (int octave = 0; octave <= 2; ++octave) {
    for (int t : tones) {
      const int candidate = t + 12 * octave;
      const int below = midi - candidate;
      if (below >= 3 && below <= 5 && below < bestDistance) {
        best = candidate;
        bestDistance = below;
      }
    }
  }
  return best;
}

// ---- arrangement helpers ----

struct Arranger {
  int rate;
  Noise noise{0x5EED0001ull};
  double secondsPerBeat = 60.0 / kBpm;
  std::int64_t loopFrames;

  explicit Arranger(int r)
      : rate(r), loopFrames(std::llround(kBars * kBeatsPerBar * (60.0 / kBpm) * r)) {}

  std::int64_t At(double beat) const { return std::llround(beat * secondsPerBeat * rate); }
  double Seconds(double beats) const { return beats * secondsPerBeat; }
  Buffer Bus() const { return Buffer(loopFrames, true); }
};

// Gain that ducks under each kick and recovers, so the pad and bass breathe with the drums.
std::vector<float> Ducking(const Arranger& a, const std::vector<double>& kickBeats, double depth) {
  std::vector<float> g(static_cast<std::size_t>(a.loopFrames), 1.0f);
  if (kickBeats.empty() || depth <= 0.0) return g;
  const double loopBeats = kBars * kBeatsPerBar;
  for (std::int64_t i = 0; i < a.loopFrames; ++i) {
    const double beat = static_cast<double>(i) / (a.secondsPerBeat * a.rate);
    double since = loopBeats;
    for (double k : kickBeats) {
      double d = beat - k;
      if (d < 0) d += loopBeats;  // the last kick before the loop's start is its last kick
      since = std::min(since, d);
    }
    const double t = a.Seconds(since);
    g[static_cast<std::size_t>(i)] = static_cast<float>(1.0 - depth * std::exp(-t / 0.11));
  }
  return g;
}

void ApplyGain(Buffer& b, const std::vector<float>& g) {
  for (std::int64_t i = 0; i < b.frames(); ++i) b[i] *= g[static_cast<std::size_t>(i)];
}

// What each edition plays, from sparse to dense.
struct Plan {
  double padAmp, padCutoff;
  int bassPattern;  // 0 none, 1 whole notes, 2 half notes, 3 eighths, 4 sixteenths
  double bassAmp, bassBright;
  int kickPattern;  // 0 none, 1 beats 1 and 3, 2 every beat, 3 every beat with pick-ups
  double kickAmp;
  int hatPattern;    // 0 none, 1 shaker eighths, 2 off-beat hats, 3 sixteenths, 4 sixteenths + open
  int snarePattern;  // on 2 and 4: 0 none, 1 clap, 2 snare, 3 snare and clap, 4 as 3 with a roll at
                     // the end
  int leadVoice;     // 0 bell, 1 pluck, 2 lead, 3 driven lead doubled an octave up
  double leadAmp, leadDrive, leadCutoff;
  double harmonyAmp;
  int arpPattern;  // 0 none, 1 eighths, 2 sixteenths, 3 sixteenths with a bell an octave up
  double arpAmp;
  int crashes;  // 0 none, 1 at the loop's start, 2 every four bars, 3 every two bars
  bool risers;
  double duck;
  double reverb, delay;
  double masterDrive;
  double rms;  // loudness of the finished edition
};

constexpr Plan kPlans[kEditionCount] = {
    // Drift: the menu — pad, a bell melody, a soft sub bass, plenty of space.
    {0.42, 1100, 1, 0.22, 0.0, 0,     0.0, 0,    0,    0,   0.30, 0,
     0,    0.0,  0, 0.0,  0,   false, 0.0, 0.38, 0.30, 0.0, 0.075},
    // Launch: the beat arrives on 1 and 3, shakers, a plucked arpeggio.
    {0.34, 1400, 2, 0.34, 0.2, 1,     0.60, 1,    0,    0,   0.28, 0,
     0,    0.0,  1, 0.10, 1,   false, 0.15, 0.28, 0.28, 0.0, 0.10},
    // Orbit: four on the floor, off-beat hats, claps, a plucked melody, bass in eighths.
    {0.26, 1700, 3, 0.36, 0.4, 2,     0.66, 2,    1,    1,   0.34, 0,
     0,    0.0,  2, 0.10, 1,   false, 0.30, 0.22, 0.30, 1.1, 0.13},
    // Slingshot: snare on 2 and 4, sixteenth hats, a synth lead with echoes.
    {0.24, 2000, 3, 0.38, 0.55, 2,    0.70, 3,    2,    2,   0.26, 1.3,
     2600, 0.0,  2, 0.12, 2,    true, 0.40, 0.20, 0.32, 1.2, 0.155},
    // Hyperdrive: open hats, a counter-melody, sixteenth bass, the pad pumping.
    {0.24, 2400, 4, 0.36, 0.7, 2,    0.72, 4,    3,    2,   0.26, 1.6,
     3200, 0.13, 3, 0.11, 2,   true, 0.55, 0.18, 0.30, 1.4, 0.175},
    // Supernova: everything, louder and brighter, the lead doubled, pick-up kicks and a roll.
    {0.24, 3000, 4, 0.40, 0.85, 3,    0.76, 4,    4,    3,   0.24, 2.2,
     3800, 0.14, 3, 0.12, 3,    true, 0.65, 0.16, 0.32, 1.7, 0.19},
};

std::vector<double> KickBeats(int pattern) {
  std::vector<double> beats;
  const int total = kBars * kBeatsPerBar;
  for (int b = 0; b < total; ++b) {
    if (pattern == 1 && b % 2 != 0) continue;
    beats.push_back(b);
    if (pattern == 3 && b % kBeatsPerBar == 3) beats.push_back(b + 0.75);  // a pick-up into the bar
  }
  return beats;
}

}  // namespace

const char* EditionName(int edition) {
  static constexpr const char* names[kEditionCount] = {"Drift",     "Launch",     "Orbit",
                                                       "Slingshot", "Hyperdrive", "Supernova"};
  return edition >= 0 && edition < kEditionCount ? names[edition] : "?";
}

AudioClip RenderEdition(int edition, int rate) {
  const Plan& p = kPlans[std::clamp(edition, 0, kEditionCount - 1)];
  Arranger a(rate);
  a.noise = Noise(0x5EED0000ull + static_cast<std::uint64_t>(edition));
  Buffer drums = a.Bus(), bass = a.Bus(), pad = a.Bus(), lead = a.Bus(), arp = a.Bus();

  // Pad: one chord per bar, held the whole bar (its release overlaps the next chord).
  for (int bar = 0; bar < kBars; ++bar) {
    const auto& c = kChords[static_cast<std::size_t>(bar)];
    pad.Mix(a.At(bar * kBeatsPerBar),
            Pad(rate, c.tones, a.Seconds(kBeatsPerBar) * 0.92, p.padAmp, p.padCutoff));
  }

  // Bass.
  for (int bar = 0; bar < kBars && p.bassPattern > 0; ++bar) {
    const int root = kChords[static_cast<std::size_t>(bar)].bass;
    const double step = p.bassPattern == 1   ? 4.0
                        : p.bassPattern == 2 ? 2.0
                        : p.bassPattern == 3 ? 0.5
                                             : 0.25;
    for (double b = 0; b < kBeatsPerBar; b += step) {
      int note = root;
      // Busier editions jump to the octave on the off-beats.
      if (p.bassPattern >= 3 && std::fmod(b, 1.0) >= 0.5) note += 12;
      if (p.bassPattern == 4 && std::fmod(b, 0.5) > 0.0) note = root + (b > 2.0 ? 7 : 12);
      const double hold = a.Seconds(step) * (p.bassPattern <= 2 ? 0.95 : 0.7);
      bass.Mix(a.At(bar * kBeatsPerBar + b), Bass(rate, note, hold, p.bassAmp, p.bassBright));
    }
  }

  // Drums.
  const std::vector<double> kicks =
      p.kickPattern > 0 ? KickBeats(p.kickPattern) : std::vector<double>{};
  for (double b : kicks) drums.Mix(a.At(b), Kick(rate, p.kickAmp));
  const int totalBeats = kBars * kBeatsPerBar;
  for (int i = 0; i < totalBeats * 4 && p.hatPattern > 0; ++i) {
    const double b = i * 0.25;
    const bool offBeat = i % 4 == 2;
    switch (p.hatPattern) {
      case 1:
        if (i % 2 == 0) drums.Mix(a.At(b), Shaker(rate, a.noise, offBeat ? 0.16 : 0.10));
        break;
      case 2:
        if (offBeat) drums.Mix(a.At(b), Hat(rate, a.noise, 0.20, false));
        break;
      default: {
        const bool open = p.hatPattern == 4 && offBeat;
        const double amp = open ? 0.14 : (i % 2 == 0 ? 0.15 : 0.09);
        drums.Mix(a.At(b), Hat(rate, a.noise, amp, open));
      }
    }
  }
  for (int beat = 1; beat < totalBeats && p.snarePattern > 0; beat += 2) {
    if (p.snarePattern != 2)
      drums.Mix(a.At(beat), Clap(rate, a.noise, p.snarePattern == 1 ? 0.34 : 0.24));
    if (p.snarePattern >= 2) drums.Mix(a.At(beat), Snare(rate, a.noise, 0.50));
  }
  if (p.snarePattern == 4) {
    // A roll through the last two beats, swelling into the loop's start.
    for (int i = 0; i < 8; ++i) {
      drums.Mix(a.At(totalBeats - 2 + i * 0.25), Snare(rate, a.noise, 0.18 + 0.04 * i));
    }
  }
  const int crashEvery = p.crashes == 1 ? kBars : p.crashes == 2 ? 4 : 2;
  for (int bar = 0; bar < kBars && p.crashes > 0; bar += crashEvery) {
    drums.Mix(a.At(bar * kBeatsPerBar), Crash(rate, a.noise, 0.22));
  }
  if (p.risers) {
    for (int bar : {3, 7}) {
      if (bar == 3 && p.crashes < 2) continue;
      drums.Mix(a.At(bar * kBeatsPerBar + 2), Riser(rate, a.noise, 0.16, a.Seconds(2)));
    }
  }

  // Melody, and the harmony under it.
  for (const Note& n : Melody()) {
    const std::int64_t at = a.At(n.beat);
    const double hold = a.Seconds(n.length) * 0.9;
    switch (p.leadVoice) {
      case 0:
        lead.Mix(at, Bell(rate, n.midi, p.leadAmp, 0.55));
        break;
      case 1:
        lead.Mix(at, Pluck(rate, a.noise, n.midi, p.leadAmp, 0.5));
        break;
      case 2:
        lead.Mix(at, Lead(rate, n.midi, hold, p.leadAmp, p.leadDrive, p.leadCutoff));
        break;
      default:
        lead.Mix(at, Lead(rate, n.midi, hold, p.leadAmp, p.leadDrive, p.leadCutoff));
        lead.Mix(at, Lead(rate, n.midi + 12, hold, p.leadAmp * 0.4, p.leadDrive, p.leadCutoff));
    }
    if (p.harmonyAmp > 0.0) {
      const int bar = static_cast<int>(n.beat / kBeatsPerBar);
      lead.Mix(at, Lead(rate, Harmony(n.midi, bar), hold, p.harmonyAmp, p.leadDrive,
                        p.leadCutoff * 0.8));
    }
  }

  // Arpeggio over the chord, an octave above the pad.
  for (int bar = 0; bar < kBars && p.arpPattern > 0; ++bar) {
    const auto& tones = kChords[static_cast<std::size_t>(bar)].tones;
    const int order[4] = {tones[0], tones[1], tones[2], tones[1]};
    const double step = p.arpPattern == 1 ? 0.5 : 0.25;
    int k = 0;
    for (double b = 0; b < kBeatsPerBar; b += step, ++k) {
      const int note = order[k % 4] + 12;
      arp.Mix(a.At(bar * kBeatsPerBar + b), Pluck(rate, a.noise, note, p.arpAmp, 0.18));
      if (p.arpPattern == 3 && k % 2 == 0)
        arp.Mix(a.At(bar * kBeatsPerBar + b), Bell(rate, note + 12, p.arpAmp * 0.5, 0.12));
    }
  }

  // Effects and the mix.
  if (p.duck > 0.0) {
    const auto duck = Ducking(a, kicks, p.duck);
    ApplyGain(pad, duck);
    ApplyGain(bass, duck);
    ApplyGain(arp, duck);
  }
  if (p.delay > 0.0) ApplyDelay(lead, a.Seconds(0.75), 0.38, p.delay, rate);
  if (p.delay > 0.0) ApplyDelay(arp, a.Seconds(0.5), 0.25, p.delay * 0.6, rate);
  Buffer space = a.Bus();
  space.Mix(pad);
  space.Mix(lead, 0.6);
  space.Mix(arp, 0.5);
  Buffer wet = space;
  ApplyReverb(wet, 0.045, 1.0, rate);
  for (std::int64_t i = 0; i < wet.frames(); ++i) wet[i] -= space[i];  // keep only the tail

  Buffer mix = a.Bus();
  mix.Mix(drums);
  mix.Mix(bass);
  mix.Mix(pad);
  mix.Mix(lead);
  mix.Mix(arp);
  mix.Mix(wet, p.reverb);
  // Keep the lowest rumble out: nothing musical lives under 30 Hz.
  OnePole rumble;
  for (int pass = 0; pass < 2; ++pass) {
    for (std::int64_t i = 0; i < mix.frames(); ++i) {
      const double v = rumble.High(mix[i], 30.0, rate);
      if (pass == 1) mix[i] = static_cast<float>(v);
    }
  }
  mix.Normalize(1.0f);
  if (p.masterDrive > 0.0) {
    for (float& v : mix.samples()) v = static_cast<float>(Drive(v, p.masterDrive));
  }
  // Loudness rises with the edition; the rare peaks above the knee are rounded off below the
  // ceiling, so the game's effects keep headroom over the music.
  const double rms = mix.Rms();
  const double gain = rms > 0.0 ? p.rms / rms : 0.0;
  constexpr double kKnee = 0.6, kCeiling = 0.88;
  for (float& v : mix.samples()) {
    const double x = v * gain;
    const double m = std::abs(x);
    const double y =
        m <= kKnee ? m : kKnee + (kCeiling - kKnee) * std::tanh((m - kKnee) / (kCeiling - kKnee));
    v = static_cast<float>(std::copysign(y, x));
  }

  AudioClip clip;
  clip.name = std::string("Theme_") + std::to_string(edition);
  clip.sampleRate = rate;
  clip.channels = 1;
  clip.samples = std::move(mix.samples());
  return clip;
}

}  // namespace zv::synth
