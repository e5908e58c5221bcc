/*
 * Renders single drum hits and notes, each into its own Sound. Make sizes a silent buffer, a loop
 * fills it from oscillators, filters and envelopes read at time t, and Declick fades the ends.
 * Oscillators and filters are local, so each call starts from rest. A Noise passed in is shared,
 * though: it continues where the last call left it, so reordering calls changes the samples.
 */
#include "tools/synth/instruments.h"

#include <algorithm>
#include <cmath>

namespace zv::synth {

namespace {

// At least one sample, so callers never handle an empty sound.
Sound Make(double seconds, double rate) {
  return Sound(static_cast<std::size_t>(std::max(1.0, seconds * rate)), 0.0f);
}

// A short linear fade at both ends, so no note starts or stops with a click.
void Declick(Sound& s, double rate, double seconds = 0.002) {
  // Capped at half the length so the two fades cannot overlap; a one-sample sound gets none. The
  // outermost samples are scaled to exactly 0.
  const auto n = std::min(s.size() / 2, static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < n; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(n);
    s[i] *= g;
    s[s.size() - 1 - i] *= g;
  }
}

}  // namespace

Sound Kick(double rate, double amp, double lowHz) {
  Sound s = Make(0.42, rate);
  Phase p;
  // A fixed seed of its own, so equal arguments give the same kick and the shared noise is not
  // advanced.
  Noise click(7);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i / rate;
    // The pitch drops from 180 Hz towards `lowHz`: with 50 it is about 98 Hz after 28 ms. Sine
    // accumulates phase, so the sweep has no jumps.
    const double hz = lowHz + (180.0 - lowHz) * std::exp(-t / 0.028);
    const double body = Sine(p, hz, rate) * std::exp(-t / 0.16);
    const double tick = click.Next() * std::exp(-t / 0.002) * 0.35;
    // `amp` is applied after the saturation, so a quieter kick keeps the same tone.
    s[i] = static_cast<float>(amp * Drive(body + tick, 1.4));
  }
  Declick(s, rate);
  return s;
}

Sound Snare(double rate, Noise& noise, double amp) {
  Sound s = Make(0.28, rate);
  Phase p;
  Svf bright;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i / rate;
    // The drum's tone slides from 225 to 185 Hz and dies in about half the time of the hiss, which
    // is left to form the tail.
    const double tone =
        Sine(p, 185.0 + 40.0 * std::exp(-t / 0.01), rate) * std::exp(-t / 0.045) * 0.5;
    const double hiss =
        bright.Process(noise.Next(), 5200.0, 0.7, rate).band * std::exp(-t / 0.075) * 1.3;
    s[i] = static_cast<float>(amp * (tone + hiss));
  }
  Declick(s, rate);
  return s;
}

Sound Clap(double rate, Noise& noise, double amp) {
  Sound s = Make(0.3, rate);
  Svf band;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i / rate;
    double env = std::exp(-t / 0.09) * 0.6;
    // Three bursts 11 ms apart over a longer tail. Each has dropped to about 0.16 when the next
    // begins, so they are heard as separate hands.
    for (double burst : {0.0, 0.011, 0.022}) {
      if (t >= burst) env += std::exp(-(t - burst) / 0.006);
    }
    s[i] = static_cast<float>(amp * band.Process(noise.Next(), 1300.0, 1.2, rate).band * env * 1.6);
  }
  Declick(s, rate);
  return s;
}

Sound Hat(double rate, Noise& noise, double amp, bool open) {
  Sound s = Make(open ? 0.32 : 0.07, rate);
  Svf hp;
  const double decay = open ? 0.11 : 0.016;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i / rate;
    s[i] = static_cast<float>(amp * hp.Process(noise.Next(), 7500.0, 0.8, rate).high *
                              std::exp(-t / decay));
  }
  Declick(s, rate);
  return s;
}

Sound Crash(double rate, Noise& noise, double amp, double seconds) {
  Sound s = Make(seconds, rate);
  Svf hp;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i / rate;
    // The decay scales with the requested length, so every crash ends at about 0.036 of its level;
    // the longer 20 ms fade below hides that cut and also softens the start.
    const double env = std::exp(-t / (seconds * 0.3)) * std::min(1.0, t / 0.003);
    s[i] = static_cast<float>(amp * hp.Process(noise.Next(), 4200.0, 0.6, rate).high * env);
  }
  Declick(s, rate, 0.02);
  return s;
}

Sound Shaker(double rate, Noise& noise, double amp) {
  Sound s = Make(0.09, rate);
  Svf bp;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i / rate;
    // The ramp outruns the decay until it tops out at 12 ms, so the peak is there, at about 0.67:
    // a swell rather than a hit.
    const double env = std::min(1.0, t / 0.012) * std::exp(-t / 0.03);
    s[i] = static_cast<float>(amp * bp.Process(noise.Next(), 8000.0, 1.5, rate).band * env);
  }
  Declick(s, rate);
  return s;
}

Sound Bass(double rate, double midi, double hold, double amp, double brightness) {
  const Adsr env{0.004, 0.12, 0.65, 0.04};
  // The buffer includes the release, so the sound outlasts `hold`.
  Sound s = Make(env.Length(hold), rate);
  const double hz = NoteHz(midi);
  Phase saw, sub;
  Svf lp;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i / rate;
    // The cutoff follows the note, so low and high notes keep a similar tone. For 55 Hz at
    // brightness 0.5 it opens at 220 + 700 = 920 Hz and settles to 220.
    const double cutoff = hz * (1.5 + 5.0 * brightness) + 1400.0 * brightness * std::exp(-t / 0.07);
    // The sub an octave down stays light: the lowest bins belong to the kick, so the
    // spectrum visuals pulse with the drums.
    const double raw = Saw(saw, hz, rate) * 0.75 + Sine(sub, hz * 0.5, rate) * 0.25;
    s[i] = static_cast<float>(amp * env.At(t, hold) * lp.Process(raw, cutoff, 0.9, rate).low);
  }
  Declick(s, rate);
  return s;
}

Sound Pad(double rate, std::span<const int> notes, double hold, double amp, double cutoffHz) {
  const Adsr env{0.35, 0.4, 0.8, 0.7};
  Sound s = Make(env.Length(hold), rate);
  // Three voices per note, slightly apart, beat against each other and widen the chord.
  const double detune[3] = {-0.07, 0.0, 0.08};  // semitones
  std::vector<Phase> phases(notes.size() * 3);
  // Start the detuned voices apart, so the chord does not open with one hard edge.
  for (std::size_t k = 0; k < phases.size(); ++k)
    phases[k].value = std::fmod(0.37 * static_cast<double>(k), 1.0);
  Svf lp;
  // Dividing by the number of voices keeps the level independent of the chord's size; an empty
  // chord divides by 1 and stays silent.
  const double norm = 1.0 / std::max<std::size_t>(1, notes.size() * 3);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i / rate;
    double v = 0.0;
    for (std::size_t n = 0; n < notes.size(); ++n) {
      for (int d = 0; d < 3; ++d) v += Saw(phases[n * 3 + d], NoteHz(notes[n] + detune[d]), rate);
    }
    const double wobble = 1.0 + 0.15 * std::sin(kTwoPi * 0.3 * t);
    s[i] = static_cast<float>(amp * env.At(t, hold) *
                              lp.Process(v * norm, cutoffHz * wobble, 0.7, rate).low);
  }
  Declick(s, rate);
  return s;
}

Sound Bell(double rate, double midi, double amp, double decaySeconds) {
  Sound s = Make(decaySeconds * 4.0, rate);
  const double hz = NoteHz(midi);
  Phase carrier, mod;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i / rate;
    // Modulation fades faster than loudness, so a bright strike settles into a nearly pure sine.
    // The modulator at 3.5 times the note puts the first side tones at 2.5 and 4.5 times it, off
    // the harmonic series, which sounds metallic.
    const double index = 2.2 * std::exp(-t / (decaySeconds * 0.35));
    mod.Advance(hz * 3.5, rate);
    const double m = std::sin(kTwoPi * mod.value) * index;
    carrier.Advance(hz, rate);
    const double v = std::sin(kTwoPi * carrier.value + m);
    s[i] = static_cast<float>(amp * v * std::exp(-t / decaySeconds) * std::min(1.0, t / 0.002));
  }
  Declick(s, rate, 0.01);
  return s;
}

Sound Pluck(double rate, Noise& noise, double midi, double amp, double decaySeconds) {
  Sound s = Make(decaySeconds * 3.0, rate);
  const double hz = NoteHz(midi);
  // The line holds one period in whole samples, so pitch is rounded: 440 Hz at 44100 needs 100.2
  // and gets 100.
  const auto period = static_cast<std::size_t>(std::max(2.0, std::round(rate / hz)));
  std::vector<double> line(period);
  OnePole soften;
  // The pluck itself is one period of softened noise. It takes `period` values from the shared
  // source, so the note's pitch affects what later sounds draw.
  for (double& v : line) v = soften.Low(noise.Next(), 5000.0, rate);
  // The loop's loss per period, chosen so the note falls by 1/e in `decaySeconds`.
  const double loss = std::exp(-static_cast<double>(period) / (rate * decaySeconds));
  std::size_t pos = 0;
  double prev = 0.0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double cur = line[pos];
    // Averaging neighbouring samples on every trip wears away the high partials first, as on a
    // real string. `prev` must be the value read, not the averaged one.
    const double next = 0.5 * (cur + prev) * loss;
    prev = cur;
    line[pos] = next;
    pos = (pos + 1) % period;
    s[i] = static_cast<float>(amp * cur);
  }
  Declick(s, rate, 0.004);
  return s;
}

Sound Lead(double rate, double midi, double hold, double amp, double drive, double cutoffHz) {
  const Adsr env{0.01, 0.15, 0.75, 0.12};
  Sound s = Make(env.Length(hold), rate);
  Phase saw, sq;
  Svf lp;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i / rate;
    // Vibrato comes in after the attack, as a singer's would.
    const double depth = std::clamp((t - 0.18) / 0.25, 0.0, 1.0) * 0.12;
    // Depth is 0 until 0.18 s and reaches 0.12 semitones at 0.43 s. The phases accumulate, so the
    // moving pitch stays smooth.
    const double hz = NoteHz(midi + depth * std::sin(kTwoPi * 5.2 * t));
    // The square runs 0.3% sharp, so the two waves drift slowly against each other.
    const double raw = Saw(saw, hz, rate) * 0.55 + Square(sq, hz * 1.003, rate, 0.4) * 0.45;
    // Adding `hz` keeps the cutoff above the fundamental even on high notes.
    const double cut = cutoffHz * (0.6 + 0.4 * std::exp(-t / 0.2)) + hz;
    const double v = lp.Process(raw, cut, 1.1, rate).low;
    s[i] = static_cast<float>(amp * env.At(t, hold) * Drive(v, drive));
  }
  Declick(s, rate);
  return s;
}

Sound Riser(double rate, Noise& noise, double amp, double seconds) {
  Sound s = Make(seconds, rate);
  Svf bp;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double u = static_cast<double>(i) / static_cast<double>(s.size());
    // Rises by equal musical steps, from 400 Hz towards 8000. Halfway it is about 1790 Hz, at a
    // quarter of the final loudness because of u * u.
    const double cutoff = 400.0 * std::pow(20.0, u);
    s[i] = static_cast<float>(amp * bp.Process(noise.Next(), cutoff, 2.0, rate).band * u * u);
  }
  // The riser is loudest at its very end, so this fade is what keeps the stop from clicking.
  Declick(s, rate, 0.005);
  return s;
}

}  // namespace zv::synth
