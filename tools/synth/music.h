// The game's music: one tune, "Zorvane Theme", in six editions that share tempo, key, chords,
// melody and length, so the game can cross-fade between them on the beat. Energy rises with
// the edition number: 0 is the calm menu edition heard before the first level, 1 to 5 follow
// the zones.
//
// 120 beats per minute, 8 bars of 4/4: a 16-second loop. Every edition is rendered as a loop
// (notes, echoes and reverb ringing past the end come back in at the start), so it repeats
// without a seam.
#pragma once

#include "engine/audio/audio_clip.h"

namespace zv::synth {

inline constexpr int kEditionCount = 6;
inline constexpr double kBpm = 120.0;
inline constexpr int kBars = 8;
inline constexpr int kBeatsPerBar = 4;

// Name of an edition ("Drift", "Launch"...), for file listings.
const char* EditionName(int edition);
// Renders edition 0..5 as a mono clip at `rate`.
AudioClip RenderEdition(int edition, int rate);

}  // namespace zv::synth
