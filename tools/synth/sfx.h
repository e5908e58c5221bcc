// The game's twelve sound effects, in the order of the game's effect identifiers (the file
// of effect i is named after identifier i, so the game finds "Audio/Sfx/BlastOff" and so on).
#pragma once

#include "engine/audio/audio_clip.h"

namespace zv::synth {

inline constexpr int kSfxCount = 12;

// "BlastOff", "Charging", ... "Shutter", "LowFuel".
const char* SfxName(int index);
// Renders effect `index` as a mono clip at `rate`.
AudioClip RenderSfx(int index, int rate);

}  // namespace zv::synth
