// Ogg Vorbis clips: the game ships its music and effects compressed, and decodes each file
// into an AudioClip (float at the file's own rate) with stb_vorbis.
//
// The bytes come from outside (a shipped or modded file may be damaged): a stream that cannot
// be opened, has more than two channels, a rate outside AudioClip's range, decodes to nothing
// or would decode to more than kMaxOggSeconds is refused with an error text, never a crash. A
// stream damaged part-way keeps the sound decoded before the damage, as a WAV cut short does.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/audio_clip.h"

namespace zv {

// Longest clip accepted from one Ogg file: a few kilobytes of Vorbis can stand for hours of
// silence, and the decoded clip is held in memory whole.
inline constexpr double kMaxOggSeconds = 600.0;

// True when the bytes start like an Ogg stream ("OggS").
bool LooksLikeOgg(std::span<const std::uint8_t> bytes);

// Decodes the bytes of an Ogg Vorbis file into a clip called `name`.
ClipResult DecodeOgg(std::span<const std::uint8_t> bytes, std::string name);

}  // namespace zv
