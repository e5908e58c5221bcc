// The synthesiser's instruments: each call renders one note (or hit) into a sound of its own
// length, which the arrangement mixes into a buffer. Pitches are MIDI note numbers, times
// seconds, amplitudes linear (1 = full scale before mixing).
#pragma once

#include <span>
#include <vector>

#include "tools/synth/dsp.h"

namespace zv::synth {

using Sound = std::vector<float>;

// A kick drum: a sine falling from about 180 Hz to `lowHz` with a short click.
Sound Kick(double rate, double amp, double lowHz = 52.0);
// A snare: a short tone under bright noise.
Sound Snare(double rate, Noise& noise, double amp);
// A hand clap: three quick noise bursts and a short tail.
Sound Clap(double rate, Noise& noise, double amp);
// A hi-hat, closed (short) or open (ringing).
Sound Hat(double rate, Noise& noise, double amp, bool open);
// A crash cymbal: long, bright, fading noise.
Sound Crash(double rate, Noise& noise, double amp, double seconds = 1.6);
// A shaker: soft high noise with a short swell.
Sound Shaker(double rate, Noise& noise, double amp);

// A bass note: saw plus a sine an octave down, through a low-pass whose cutoff falls after
// the attack. `brightness` 0..1 opens the filter.
Sound Bass(double rate, double midi, double hold, double amp, double brightness);
// A pad chord: three detuned saws per note, slow attack and release, gently filtered.
Sound Pad(double rate, std::span<const int> notes, double hold, double amp, double cutoffHz);
// A bell: two-operator FM with a decaying index.
Sound Bell(double rate, double midi, double amp, double decaySeconds);
// A plucked string (Karplus-Strong).
Sound Pluck(double rate, Noise& noise, double midi, double amp, double decaySeconds);
// A lead: saw and square with delayed vibrato, filtered; `drive` adds grit.
Sound Lead(double rate, double midi, double hold, double amp, double drive, double cutoffHz);
// A noise sweep rising into the next bar (a riser), `seconds` long.
Sound Riser(double rate, Noise& noise, double amp, double seconds);

}  // namespace zv::synth
