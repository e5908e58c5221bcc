#include "platform/sdl/sdl_audio_device.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <SDL.h>

#include "engine/audio/spectrum_analyzer.h"
#include "engine/core/log.h"

namespace zv {

namespace {

// One device per process: the game has one Mixer to hear.
std::atomic<SdlAudioDevice*> gOwner{nullptr};

std::int16_t ToS16(float v) {
  const float c = std::clamp(v, -1.0f, 1.0f);
  return static_cast<std::int16_t>(std::lrint(c * 32767.0f));
}

// The sound libraries under SDL (alsa-lib above all) print their probing failures straight to
// standard error ("ALSA lib pcm.c: ... Unknown PCM default") on a machine without a sound card.
// While a driver is tried, standard error points at /dev/null; SDL's own error text still says
// what failed, and that reaches the log.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return;
    saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (saved_ >= 0) ::dup2(null, STDERR_FILENO);
    ::close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

bool SdlAudioDevice::TryOpen(const AudioDeviceOptions& options, const std::string& driver,
                             std::string* error) {
  const QuietStderr quiet;
  if (!driver.empty())
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
  const bool initOk = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!initOk) {
    *error = std::string("SDL audio start-up failed: ") + SDL_GetError();
    return false;
  }
  // When the window started SDL's audio already, the hint came too late: switch drivers.
  const char* current = SDL_GetCurrentAudioDriver();
  if (!driver.empty() && (!current || driver != current) && SDL_AudioInit(driver.c_str()) != 0) {
    *error = "SDL audio driver " + driver + " is not available: " + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // 16-bit at whatever rate and channel count the driver prefers: the Mixer adapts to both.
  SDL_AudioSpec want{};
  want.freq = options.sampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = static_cast<Uint8>(std::clamp(options.channels, 1, 8));
  want.samples = static_cast<Uint16>(std::clamp(options.bufferFrames, 256, 32768));
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = this;
  SDL_AudioSpec got{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device_ == 0) {
    *error = std::string("no sound device: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  const int rate = got.freq, channels = got.channels;
  const SDL_AudioFormat format = got.format;
  if ((format != AUDIO_S16SYS && format != AUDIO_F32SYS) || channels < 1 ||
      !mixer_->SetFormat({rate, std::min(channels, 2)})) {
    *error = "the sound device offers an unusable format (" + std::to_string(rate) + " Hz, " +
             std::to_string(channels) + " channels)";
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  floatDevice_ = format == AUDIO_F32SYS;
  deviceChannels_ = channels;
  format_ = {rate, std::min(channels, 2)};
  const char* name = SDL_GetCurrentAudioDriver();
  driver_ = name ? name : "?";
  const std::size_t frames = static_cast<std::size_t>(std::max(options.bufferFrames, 256)) * 2;
  mix_.assign(frames * 2, 0.0f);
  post_.assign(frames, 0.0f);
  return true;
}

bool SdlAudioDevice::Open(const AudioDeviceOptions& options, Mixer& mixer,
                          SpectrumAnalyzer& analyzer, std::string* error) {
  std::string scratch;
  if (!error) error = &scratch;
  if (open_) return true;
  SdlAudioDevice* expected = nullptr;
  if (!gOwner.compare_exchange_strong(expected, this)) {
    *error = "the sound device is already in use by another audio system";
    return false;
  }
  mixer_ = &mixer;
  analyzer_ = &analyzer;
  std::string why;
  bool ok = TryOpen(options, options.driver, &why);
  if (!ok && options.allowDummyFallback && options.driver != "dummy") {
    // Silence is the expected sound of a machine without a sound card: a log line, no warning.
    Log::Info("Audio: " + why + "; playing silently on the dummy driver");
    ok = TryOpen(options, "dummy", &why);
  }
  if (!ok) {
    mixer_ = nullptr;
    analyzer_ = nullptr;
    gOwner.store(nullptr);
    *error = why;
    return false;
  }
  open_ = true;
  SDL_PauseAudioDevice(device_, 0);  // the callbacks start here
  Log::Info("Audio: device open on driver " + driver_ + ", " + std::to_string(format_.sampleRate) +
            " Hz, " + std::to_string(deviceChannels_) + " channel(s)");
  return true;
}

void SdlAudioDevice::Close() {
  if (!open_) return;
  // Waits for a running callback and ends the audio thread: none runs past this point.
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
  driver_.clear();
  mixer_ = nullptr;
  analyzer_ = nullptr;
  gOwner.store(nullptr);
}

void SdlAudioDevice::Callback(void* self, unsigned char* stream, int bytes) {
  MixCallback(self, stream, bytes);
  AnalyseCallback(self, stream, bytes);
}

void SdlAudioDevice::MixCallback(void* self, unsigned char* stream, int bytes) {
  auto* d = static_cast<SdlAudioDevice*>(self);
  const int sampleBytes = d->floatDevice_ ? 4 : 2;
  const int devCh = d->deviceChannels_;
  const int mixCh = d->format_.channels;
  const int frames = bytes / (sampleBytes * devCh);
  if (frames <= 0) return;
  // Only grows if the driver hands a larger buffer than it announced.
  if (d->mix_.size() < static_cast<std::size_t>(frames) * static_cast<std::size_t>(mixCh))
    d->mix_.resize(static_cast<std::size_t>(frames) * static_cast<std::size_t>(mixCh));
  d->mixer_->Render(d->mix_.data(), frames);
  // Surround devices get the stereo mix on their front pair and silence elsewhere.
  for (int f = 0; f < frames; ++f) {
    for (int c = 0; c < devCh; ++c) {
      const float v = c < mixCh
                          ? d->mix_[static_cast<std::size_t>(f) * static_cast<std::size_t>(mixCh) +
                                    static_cast<std::size_t>(c)]
                          : 0.0f;
      const std::size_t at = static_cast<std::size_t>(f) * static_cast<std::size_t>(devCh) +
                             static_cast<std::size_t>(c);
      if (d->floatDevice_) {
        const float clamped = std::clamp(v, -1.0f, 1.0f);
        std::memcpy(stream + at * 4, &clamped, 4);
      } else {
        const std::int16_t s = ToS16(v);
        std::memcpy(stream + at * 2, &s, 2);
      }
    }
  }
}

void SdlAudioDevice::AnalyseCallback(void* self, unsigned char* stream, int bytes) {
  auto* d = static_cast<SdlAudioDevice*>(self);
  const int sampleBytes = d->floatDevice_ ? 4 : 2;
  const int devCh = d->deviceChannels_;
  const int frames = bytes / (sampleBytes * devCh);
  if (frames <= 0) return;
  if (d->post_.size() < static_cast<std::size_t>(frames))
    d->post_.resize(static_cast<std::size_t>(frames));
  // The analyser reads the first channel of what the device is about to play.
  for (int f = 0; f < frames; ++f) {
    const std::size_t at = static_cast<std::size_t>(f) * static_cast<std::size_t>(devCh);
    if (d->floatDevice_) {
      float v;
      std::memcpy(&v, stream + at * 4, 4);
      d->post_[static_cast<std::size_t>(f)] = v;
    } else {
      std::int16_t s;
      std::memcpy(&s, stream + at * 2, 2);
      d->post_[static_cast<std::size_t>(f)] = s / 32768.0f;
    }
  }
  d->analyzer_->Feed(d->post_.data(), frames, 1);
}

}  // namespace zv
