#include "engine/audio/ogg_clip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

// The decoder's code is in Debian's libstb; this is its interface only.
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace zv {

namespace {

struct CloseVorbis {
  void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};

ClipResult Fail(const std::string& name, const std::string& why) {
  ClipResult r;
  r.error = name + ": " + why;
  return r;
}

}  // namespace

bool LooksLikeOgg(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

ClipResult DecodeOgg(std::span<const std::uint8_t> bytes, std::string name) {
  if (!LooksLikeOgg(bytes)) return Fail(name, "not an Ogg file");
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    return Fail(name, "file too large");
  int error = 0;
  std::unique_ptr<stb_vorbis, CloseVorbis> vorbis(
      stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr));
  if (!vorbis)
    return Fail(name, "not a readable Ogg Vorbis stream (error " + std::to_string(error) + ")");
  const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
  if (info.channels < 1 || info.channels > 2) {
    return Fail(name, std::to_string(info.channels) + " channels (only 1 or 2 play)");
  }
  const auto rate = static_cast<int>(std::min<unsigned>(info.sample_rate, 0x7fffffffu));
  if (rate < AudioClip::kMinSampleRate || rate > AudioClip::kMaxSampleRate) {
    return Fail(name, "sample rate " + std::to_string(rate) + " Hz out of range");
  }

  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = rate;
  clip->channels = info.channels;
  const auto maxFrames = static_cast<std::int64_t>(kMaxOggSeconds * rate);
  // The length the stream states, when it states one, sizes the clip at once; it is a hint
  // only (a damaged last page may claim anything), so it is bounded and decoding may stop
  // short of it or go past it.
  const unsigned stated = stb_vorbis_stream_length_in_samples(vorbis.get());
  if (stated > 0) {
    clip->samples.reserve(
        static_cast<std::size_t>(std::min<std::int64_t>(stated, maxFrames) * info.channels));
  }
  constexpr int kChunkFrames = 4096;
  float chunk[kChunkFrames * 2];
  std::int64_t frames = 0;
  for (;;) {
    const int got = stb_vorbis_get_samples_float_interleaved(vorbis.get(), info.channels, chunk,
                                                             kChunkFrames * info.channels);
    if (got <= 0) break;
    frames += got;
    if (frames > maxFrames) {
      return Fail(clip->name,
                  "longer than " + std::to_string(static_cast<int>(kMaxOggSeconds)) + " s");
    }
    for (int i = 0; i < got * info.channels; ++i) {
      // Vorbis can overshoot full scale a little; a damaged stream may give anything.
      const float v = chunk[i];
      clip->samples.push_back(std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f);
    }
  }
  if (frames == 0) return Fail(clip->name, "no sound could be decoded");
  clip->samples.shrink_to_fit();
  ClipResult r;
  r.clip = std::move(clip);
  return r;
}

}  // namespace zv
