/*
 * Turns float samples into a WAV file, either streamed to disk or built in memory. Open writes a
 * header for zero frames, Write appends converted samples and now and then rewrites the header in
 * place, and Close writes the final sizes. The first failure is kept in error_, which makes later
 * Write calls return at once and decides what Close reports. Save runs that same sequence for one
 * clip, while Encode shares just the header layout and the sample conversion.
 */
#include "engine/audio/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace zv {

namespace {

// The RIFF size field counts everything after itself; the data must fit beside the header.
constexpr std::uint64_t kMaxDataBytes =
    std::numeric_limits<std::uint32_t>::max() - WavWriter::kHeaderBytes;

// WAV numbers are little-endian; shifting gives that order on any host, so 0x1234 is stored as 34
// 12.
void Put16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v & 0xff);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xff);
}

// Infinities become 0 like NaN, not full scale, because the finite test comes before the clamp.
// lround rounds halves away from zero: 0.5 gives 16383.5, stored as 16384.
std::int16_t ToPcm16(float v) {
  if (!std::isfinite(v)) return 0;
  const float c = std::clamp(v, -1.0f, 1.0f);
  // 32767 both ways keeps the scale symmetric; -1 maps to -32767, never overflowing.
  return static_cast<std::int16_t>(std::lround(c * 32767.0f));
}

}  // namespace

WavWriter::~WavWriter() {
  Close();
}

std::array<std::uint8_t, WavWriter::kHeaderBytes> WavWriter::Header(int sampleRate, int channels,
                                                                    std::uint32_t dataBytes) {
  std::array<std::uint8_t, kHeaderBytes> h{};
  const auto rate = static_cast<std::uint32_t>(sampleRate);
  const auto ch = static_cast<std::uint16_t>(channels);
  std::memcpy(h.data(), "RIFF", 4);
  // The field leaves out its own 4 bytes and the "RIFF" tag before it, hence 44 - 8 = 36. The cap
  // on data bytes keeps this sum within 32 bits.
  Put32(h.data() + 4, static_cast<std::uint32_t>(36u + dataBytes));
  std::memcpy(h.data() + 8, "WAVE", 4);
  std::memcpy(h.data() + 12, "fmt ", 4);
  Put32(h.data() + 16, 16);  // PCM format chunk size
  Put16(h.data() + 20, 1);   // PCM
  Put16(h.data() + 22, ch);
  Put32(h.data() + 24, rate);
  Put32(h.data() + 28, rate * ch * 2u);                       // bytes per second
  Put16(h.data() + 32, static_cast<std::uint16_t>(ch * 2u));  // bytes per frame
  Put16(h.data() + 34, 16);
  std::memcpy(h.data() + 36, "data", 4);
  Put32(h.data() + 40, dataBytes);
  return h;
}

bool WavWriter::Open(const std::filesystem::path& path, int sampleRate, int channels) {
  Close();
  // Cleared after Close, which may itself set an error about the previous recording.
  error_.clear();
  frames_ = dropped_ = 0;
  if (channels != 1 && channels != 2) {
    error_ = "a WAV recording has 1 or 2 channels, not " + std::to_string(channels);
    return false;
  }
  if (sampleRate < AudioClip::kMinSampleRate || sampleRate > AudioClip::kMaxSampleRate) {
    error_ = "sample rate " + std::to_string(sampleRate) + " Hz is out of range";
    return false;
  }
  file_.open(path, std::ios::binary | std::ios::trunc);
  if (!file_) {
    error_ = "cannot create " + path.string();
    return false;
  }
  path_ = path;
  rate_ = sampleRate;
  channels_ = channels;
  // The counts must be zero before WriteHeader, which computes the data size from frames_.
  headerFrames_ = 0;
  if (!WriteHeader()) {
    error_ = "cannot write " + path.string();
    file_.close();
    return false;
  }
  return true;
}

bool WavWriter::WriteHeader() {
  const auto dataBytes =
      static_cast<std::uint32_t>(static_cast<std::uint64_t>(frames_) * channels_ * 2u);
  const auto h = Header(rate_, channels_, dataBytes);
  // Remembers the append position, since the header is rewritten at offset 0. On the first call it
  // is 0, so no seek back happens and samples follow directly after the 44 header bytes.
  const auto end = file_.tellp();
  file_.seekp(0);
  file_.write(reinterpret_cast<const char*>(h.data()), static_cast<std::streamsize>(h.size()));
  if (end > 0) file_.seekp(end);
  // Hands the buffered samples and header to the system, so they outlive a killed process.
  file_.flush();
  headerFrames_ = frames_;
  return static_cast<bool>(file_);
}

void WavWriter::Write(std::span<const float> interleaved) {
  if (!file_.is_open() || !error_.empty() || channels_ <= 0) return;
  // Values that don't fill a whole frame are ignored: 5 values in stereo make 2 frames.
  std::int64_t frames = static_cast<std::int64_t>(interleaved.size()) / channels_;
  const std::uint64_t frameBytes = static_cast<std::uint64_t>(channels_) * 2u;
  const std::uint64_t used = static_cast<std::uint64_t>(frames_) * frameBytes;
  // Whole frames that still fit. An empty stereo file has room for 4294967251 / 4 = 1073741812
  // frames.
  const auto room = static_cast<std::int64_t>((kMaxDataBytes - used) / frameBytes);
  if (frames > room) {
    dropped_ += frames - room;
    frames = room;
  }
  if (frames <= 0) return;
  const std::size_t values = static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels_);
  scratch_.resize(values * 2);
  for (std::size_t i = 0; i < values; ++i) {
    Put16(scratch_.data() + 2 * i, static_cast<std::uint16_t>(ToPcm16(interleaved[i])));
  }
  file_.write(reinterpret_cast<const char*>(scratch_.data()),
              static_cast<std::streamsize>(scratch_.size()));
  // Returns before frames_ advances, so the count excludes the failed block.
  if (!file_) {
    error_ = "write failed on " + path_.string();
    return;
  }
  frames_ += frames;
  // rate_ frames are one second of sound, whatever the block size.
  if (frames_ - headerFrames_ >= rate_ && !WriteHeader())
    error_ = "write failed on " + path_.string();
}

bool WavWriter::Close() {
  if (!file_.is_open()) return error_.empty();
  // WriteHeader is tested first so that it runs even after an earlier error, whose message is then
  // kept.
  if (!WriteHeader() && error_.empty()) error_ = "cannot complete the header of " + path_.string();
  file_.close();
  return error_.empty();
}

std::vector<std::uint8_t> WavWriter::Encode(const AudioClip& clip) {
  const std::uint64_t values = clip.samples.size();
  const auto dataBytes =
      static_cast<std::uint32_t>(std::min<std::uint64_t>(values * 2u, kMaxDataBytes));
  const auto h = Header(clip.sampleRate, clip.channels, dataBytes);
  std::vector<std::uint8_t> out(h.begin(), h.end());
  out.resize(kHeaderBytes + dataBytes);
  for (std::size_t i = 0; i < dataBytes / 2; ++i) {
    Put16(out.data() + kHeaderBytes + 2 * i, static_cast<std::uint16_t>(ToPcm16(clip.samples[i])));
  }
  return out;
}

bool WavWriter::Save(const std::filesystem::path& path, const AudioClip& clip, std::string* error) {
  WavWriter w;
  if (!w.Open(path, clip.sampleRate, clip.channels)) {
    if (error) *error = w.error();
    return false;
  }
  w.Write(clip.samples);
  // Close also reports a failure from Write, which returns nothing itself.
  const bool ok = w.Close();
  if (!ok && error) *error = w.error();
  return ok;
}

}  // namespace zv
