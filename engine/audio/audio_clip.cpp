/*
 * Turns WAV bytes into float clips and converts clips from one sample rate to another, keeping no
 * state between calls. The two file loaders share LoadFile, which reads the whole file and hands
 * it to a given decoder or to one picked from the first bytes. DecodeWav walks the chunks, checks
 * the gathered format and only then allocates the clip, so a refusal leaves a null clip and an
 * error text. ResampleClip takes its length from ResampledFrames and its values from
 * ResampledSample.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>

#include "engine/audio/ogg_clip.h"

namespace zv {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
// A wrapper tag: DecodeWav replaces it by the tag in the sub-format, so later code compares with
// the other two alone.
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Little-endian reads from a bounded byte range; WAV is little-endian whatever the machine.
std::uint16_t U16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t U32(const std::uint8_t* p) {
  // Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more would run
  // into the sign bit.
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

struct Format {
  std::uint16_t tag = 0;
  int channels = 0;
  int rate = 0;
  int bits = 0;
  // Bytes per frame over all channels: 4 for 16-bit stereo.
  int blockAlign = 0;
};

ClipResult Fail(const std::string& name, const std::string& why) {
  ClipResult r;
  r.error = name + ": " + why;
  return r;
}

// Expects bits / 8 readable bytes at p and a format DecodeWav has accepted, so the default case is
// 32-bit PCM.
float DecodeSample(const std::uint8_t* p, const Format& f) {
  if (f.tag == kFormatFloat) {
    float v;
    std::uint32_t bits = U32(p);
    std::memcpy(&v, &bits, sizeof v);
    // A damaged float file may hold NaN or huge values: keep the mix finite.
    if (!std::isfinite(v)) return 0.0f;
    return std::clamp(v, -1.0f, 1.0f);
  }
  switch (f.bits) {
    // 8-bit WAV is unsigned around 128: 0 gives -1, 128 gives 0, 255 gives about 0.992.
    case 8:
      return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16:
      return static_cast<std::int16_t>(U16(p)) / 32768.0f;
    case 24: {
      // The three bytes fill the top of the word, so the sample's sign bit becomes the word's and
      // no sign extension is needed: bytes 00 00 80 give -1.
      std::int32_t v = static_cast<std::int32_t>((static_cast<std::uint32_t>(p[0]) << 8) |
                                                 (static_cast<std::uint32_t>(p[1]) << 16) |
                                                 (static_cast<std::uint32_t>(p[2]) << 24));
      return static_cast<float>(v / 2147483648.0);
    }
    default:
      return static_cast<float>(static_cast<std::int32_t>(U32(p)) / 2147483648.0);
  }
}

}  // namespace

ClipResult DecodeWav(std::span<const std::uint8_t> bytes, std::string name) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    return Fail(name, "not a RIFF/WAVE file");
  }
  Format fmt;
  bool haveFormat = false;
  const std::uint8_t* data = nullptr;
  std::size_t dataBytes = 0;

  std::size_t pos = 12;
  // pos never passes the end, since a step beyond it leaves the loop; this keeps the subtraction
  // for available from wrapping.
  while (pos + 8 <= bytes.size()) {
    const std::uint8_t* chunk = bytes.data() + pos;
    const std::uint32_t size = U32(chunk + 4);
    const std::size_t bodyStart = pos + 8;
    const std::size_t available = bytes.size() - bodyStart;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16 || size > available) return Fail(name, "damaged format chunk");
      const std::uint8_t* b = chunk + 8;
      fmt.tag = U16(b);
      fmt.channels = U16(b + 2);
      // Capped so that the cast can't turn negative; the range check below refuses the capped
      // value.
      fmt.rate = static_cast<int>(std::min<std::uint32_t>(U32(b + 4), 0x7fffffffu));
      fmt.blockAlign = U16(b + 12);
      fmt.bits = U16(b + 14);
      if (fmt.tag == kFormatExtensible) {
        if (size < 40) return Fail(name, "damaged extensible format chunk");
        fmt.tag = U16(b + 24);  // the first two bytes of the sub-format GUID
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = chunk + 8;
      // Files cut short while being written keep what they hold.
      dataBytes = std::min<std::size_t>(size, available);
      // The walk ends at the first data chunk, so a format chunk placed after it counts as absent.
      break;
    }
    // Chunks are padded to an even size.
    const std::size_t step = static_cast<std::size_t>(size) + (size & 1u);
    if (step > available) break;
    pos = bodyStart + step;
  }

  if (!haveFormat) return Fail(name, "no format chunk");
  if (!data) return Fail(name, "no data chunk");
  if (fmt.tag != kFormatPcm && fmt.tag != kFormatFloat) {
    return Fail(name, "compressed format " + std::to_string(fmt.tag) + " is not supported");
  }
  if (fmt.channels < 1 || fmt.channels > 2) {
    return Fail(name, std::to_string(fmt.channels) + " channels (only 1 or 2 play)");
  }
  if (fmt.rate < AudioClip::kMinSampleRate || fmt.rate > AudioClip::kMaxSampleRate) {
    return Fail(name, "sample rate " + std::to_string(fmt.rate) + " Hz out of range");
  }
  const bool bitsOk = fmt.tag == kFormatFloat
                          ? fmt.bits == 32
                          : (fmt.bits == 8 || fmt.bits == 16 || fmt.bits == 24 || fmt.bits == 32);
  if (!bitsOk) return Fail(name, std::to_string(fmt.bits) + "-bit samples are not supported");
  const int bytesPerSample = fmt.bits / 8;
  // Past this check samples are tightly packed and blockAlign is at least 1, which the frame
  // division and the read offsets below rely on.
  if (fmt.blockAlign != bytesPerSample * fmt.channels) {
    return Fail(name, "block size does not match the sample format");
  }

  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = fmt.rate;
  clip->channels = fmt.channels;
  // Rounds down, dropping a partial last frame: 10 bytes of 16-bit stereo give 2 frames, 4
  // samples.
  const std::size_t frames = dataBytes / static_cast<std::size_t>(fmt.blockAlign);
  clip->samples.resize(frames * static_cast<std::size_t>(fmt.channels));
  for (std::size_t i = 0; i < clip->samples.size(); ++i) {
    clip->samples[i] = DecodeSample(data + i * static_cast<std::size_t>(bytesPerSample), fmt);
  }
  ClipResult r;
  r.clip = std::move(clip);
  return r;
}

namespace {
using Decoder = ClipResult (*)(std::span<const std::uint8_t>, std::string);

// A null decoder means: choose by content.
ClipResult LoadFile(const std::filesystem::path& path, Decoder decoder) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(path.string(), "cannot be opened");
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  if (in.bad()) return Fail(path.string(), "read error");
  if (!decoder) decoder = LooksLikeOgg(bytes) ? DecodeOgg : DecodeWav;
  ClipResult r = decoder(bytes, path.stem().string());
  // DecodeWav's text starts with the stem, so the result reads like "dir/hit.wav (hit: no data
  // chunk)".
  if (!r) r.error = path.string() + " (" + r.error + ")";
  return r;
}
}  // namespace

ClipResult LoadWavFile(const std::filesystem::path& path) {
  return LoadFile(path, DecodeWav);
}

ClipResult LoadClipFile(const std::filesystem::path& path) {
  return LoadFile(path, nullptr);
}

std::int64_t ResampledFrames(const AudioClip& clip, int sampleRate) {
  if (sampleRate <= 0 || clip.sampleRate <= 0 || sampleRate == clip.sampleRate)
    return clip.frames();
  return std::llround(static_cast<double>(clip.frames()) * sampleRate / clip.sampleRate);
}

AudioClip ResampleClip(const AudioClip& clip, int sampleRate) {
  if (sampleRate <= 0 || clip.sampleRate <= 0 || sampleRate == clip.sampleRate) return clip;
  AudioClip out;
  out.name = clip.name;
  out.sampleRate = sampleRate;
  out.channels = clip.channels;
  const std::int64_t outFrames = ResampledFrames(clip, sampleRate);
  out.samples.resize(static_cast<std::size_t>(outFrames * clip.channels));
  // 0.5 from 22050 to 44100 Hz, so output frame 3 reads the input at 1.5.
  const double step = static_cast<double>(clip.sampleRate) / sampleRate;
  const int ch = clip.channels;
  for (std::int64_t i = 0; i < outFrames; ++i) {
    for (int c = 0; c < ch; ++c)
      out.samples[static_cast<std::size_t>(i * ch + c)] = ResampledSample(clip, step, i, c);
  }
  return out;
}

AudioClip MakeSineClip(double hz, double amplitude, int sampleRate, std::int64_t frames,
                       int channels) {
  AudioClip clip;
  clip.name = "sine";
  clip.sampleRate = sampleRate;
  clip.channels = channels;
  clip.samples.resize(static_cast<std::size_t>(std::max<std::int64_t>(frames, 0) * channels));
  // A negative count skips this loop and leaves the clip empty, as the resize above takes it as 0.
  for (std::int64_t i = 0; i < frames; ++i) {
    const auto v =
        static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * hz * i / sampleRate));
    for (int c = 0; c < channels; ++c) clip.samples[static_cast<std::size_t>(i * channels + c)] = v;
  }
  return clip;
}

}  // namespace zv
